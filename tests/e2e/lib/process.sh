# Processes of the world: every one is started through world_spawn, recorded by pid and start time,
# and stopped by that pid only. Sourced by world.sh.

# The mark lets world_stop find what a recorded process left behind (its children inherit it)
# without ever matching a process of the user's own session.
world_mark() {
  printf 'ZENTREL_WORLD_MARK=%s' "$WORLD_STATE"
}

# Reads /proc/PID/stat without a fork (polls run it often, on machines under load) into
# _WORLD_PROC_STATE and _WORLD_PROC_START. Field 22, the start time in clock ticks, names one
# process together with the pid, so a recycled pid is never taken for ours.
_world_read_stat() {
  local stat fields
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  read -r -a fields <<<"${stat##*) }"
  _WORLD_PROC_STATE=${fields[0]}
  _WORLD_PROC_START=${fields[19]}
}

_world_start_time() {
  _world_read_stat "$1" && printf '%s' "$_WORLD_PROC_START"
}

# world_bounded SECONDS SCRIPT [ARGUMENT...]: runs the script again under a time limit of SECONDS,
# unless this is that run already. TERM at the limit runs the world's trap, which stops everything
# the run started.
world_bounded() {
  [[ -z "${WORLD_BOUNDED:-}" ]] || return 0
  local limit=$1
  shift
  WORLD_BOUNDED=1 exec timeout --kill-after=20 "$limit" bash "$@"
}

# world_cpu_ticks PID: user and system time of all the process's threads (fields 14 and 15 of its
# stat), in clock ticks.
world_cpu_ticks() {
  local stat fields
  read -r stat <"/proc/$1/stat" || return 1
  read -r -a fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

# True while PID runs and is still the process that START_TIME recorded.
world_pid_alive() {
  _world_read_stat "$1" || return 1
  [[ "$_WORLD_PROC_START" == "$2" && "$_WORLD_PROC_STATE" != [ZX] ]]
}

# world_spawn NAME COMMAND [ARGS...]: starts COMMAND in the background with the world's mark,
# stdout to $WORLD_STATE/logs/NAME.out and stderr to NAME.err, and records it for world_stop.
world_spawn() {
  local name=$1
  shift
  local out="$WORLD_STATE/logs/$name.out" err="$WORLD_STATE/logs/$name.err"
  : >"$out"
  : >"$err"
  env "$(world_mark)" "$@" >"$out" 2>"$err" </dev/null &
  local pid=$!
  # The child is not reaped before we wait for it, so its stat is readable even if it failed.
  _world_read_stat "$pid" || {
    echo "world: cannot read the start time of $name (pid $pid)" >&2
    return 1
  }
  local started=$_WORLD_PROC_START
  WORLD_SPAWN_COUNT=$((WORLD_SPAWN_COUNT + 1))
  printf '%s %s\n' "$pid" "$started" >"$WORLD_STATE/pids/$(printf '%03d' "$WORLD_SPAWN_COUNT")-$name"
  WORLD_LAST_PID=$pid
}

# The pid recorded under NAME, empty when NAME is not running.
world_pid() {
  local file pid started
  for file in "$WORLD_STATE"/pids/[0-9][0-9][0-9]-"$1"; do
    [[ -f "$file" ]] || continue
    read -r pid started <"$file"
    if world_pid_alive "$pid" "$started"; then
      printf '%s\n' "$pid"
      return 0
    fi
  done
  return 1
}

world_log_tail() {
  local name=$1 file
  for file in "$WORLD_STATE/logs/$name.err" "$WORLD_STATE/logs/$name.out"; do
    [[ -s "$file" ]] && printf 'last lines of %s:\n%s\n' "$file" "$(tail -n 15 "$file")"
  done
  return 0
}

# world_wait_until SECONDS WHAT COMMAND [ARGS...]: polls COMMAND until it succeeds; fails with a
# message naming WHAT when SECONDS pass. Set WORLD_WAIT_FOR=NAME to fail at once if that spawned
# process dies while waiting.
world_wait_until() {
  local limit=$1 what=$2
  shift 2
  _world_now_ms
  local deadline=$((_WORLD_NOW_MS + limit * 1000))
  while true; do
    if "$@" >/dev/null 2>&1; then
      return 0
    fi
    if [[ -n "${WORLD_WAIT_FOR:-}" ]] && ! world_pid "$WORLD_WAIT_FOR" >/dev/null; then
      echo "world: $WORLD_WAIT_FOR exited while waiting for $what; $(world_log_tail "$WORLD_WAIT_FOR")" >&2
      return 1
    fi
    _world_now_ms
    if ((_WORLD_NOW_MS > deadline)); then
      echo "world: timed out after ${limit}s waiting for $what" >&2
      [[ -n "${WORLD_WAIT_FOR:-}" ]] && world_log_tail "$WORLD_WAIT_FOR" >&2
      return 1
    fi
    sleep 0.05
  done
}

# Milliseconds since the epoch into _WORLD_NOW_MS; EPOCHREALTIME's separator follows the locale.
_world_now_ms() {
  local time=${EPOCHREALTIME/,/.}
  local fraction=${time#*.}000
  _WORLD_NOW_MS=$((${time%.*} * 1000 + 10#${fraction:0:3}))
}

# Sends TERM, waits WORLD_STOP_TIMEOUT seconds, then KILL; reaps it when it is our child.
_world_kill() {
  local pid=$1 started=$2 name=$3
  if ! world_pid_alive "$pid" "$started"; then
    wait "$pid" 2>/dev/null || true
    return 0
  fi
  kill -TERM "$pid" 2>/dev/null
  local i
  for ((i = 0; i < WORLD_STOP_TIMEOUT * 20; i++)); do
    world_pid_alive "$pid" "$started" || break
    sleep 0.05
  done
  if world_pid_alive "$pid" "$started"; then
    echo "world: $name (pid $pid) ignored TERM for ${WORLD_STOP_TIMEOUT}s; killing it" >&2
    kill -KILL "$pid" 2>/dev/null
    for ((i = 0; i < 40; i++)); do
      world_pid_alive "$pid" "$started" || break
      sleep 0.05
    done
  fi
  world_pid_alive "$pid" "$started" && return 1
  wait "$pid" 2>/dev/null || true
  return 0
}

# world_kill NAME: stops the process recorded under NAME and forgets it.
world_kill() {
  local name=$1 file pid started status=0
  for file in "$WORLD_STATE"/pids/[0-9][0-9][0-9]-"$name"; do
    [[ -f "$file" ]] || continue
    read -r pid started <"$file"
    _world_kill "$pid" "$started" "$name" || status=1
    rm -f "$file"
  done
  return "$status"
}

# Pids of live processes that carry this world's mark.
world_marked_pids() {
  local file pid
  for file in $(grep -lzxF "$(world_mark)" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    _world_read_stat "$pid" || continue
    [[ "$_WORLD_PROC_STATE" == Z ]] || printf '%s\n' "$pid"
  done
}
