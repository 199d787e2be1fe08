# Asking for help or the version, or giving an option Zentrel does not know, answers on the
# terminal and starts nothing: no window, no bus name, no desktop entry written.

_e2e_entry="$XDG_DATA_HOME/applications/zentrel.desktop"

# e2e_run_briefly STATUS ARGS...: runs Zentrel with ARGS, which must end by itself with STATUS;
# its output is in $WORLD_STATE/cli.out and cli.err.
e2e_run_briefly() {
  local expected=$1 status
  shift
  timeout 10 "$ZENTREL" "$@" >"$WORLD_STATE/cli.out" 2>"$WORLD_STATE/cli.err"
  status=$?
  ((status == expected)) || { echo "zentrel $* exited with $status, not $expected" >&2; cat "$WORLD_STATE/cli.err" >&2; return 1; }
}

e2e_nothing_started() {
  [[ ! -e "$_e2e_entry" ]] || { echo "the start wrote its desktop entry" >&2; return 1; }
  ! world_bus_has_name org.zentrel.Zentrel || { echo "a Zentrel holds its bus name" >&2; return 1; }
  [[ -z "$(e2e_shown_windows 'Zentrel Dock Bar')" ]] || { echo "a Dock-bar window is shown" >&2; return 1; }
}

e2e_help_lists_options() {
  # Help needs no desktop session.
  (unset DISPLAY WAYLAND_DISPLAY && e2e_run_briefly 0 --help) || return 1
  local option
  for option in --settings --about --help --version; do
    grep -q -- "$option" "$WORLD_STATE/cli.out" || { echo "the help does not name $option" >&2; return 1; }
  done
  [[ ! -s "$WORLD_STATE/cli.err" ]] || { echo "help wrote to stderr: $(cat "$WORLD_STATE/cli.err")" >&2; return 1; }
}

e2e_version_printed() {
  e2e_run_briefly 0 --version || return 1
  grep -qx 'zentrel [0-9][0-9.]*' "$WORLD_STATE/cli.out" || { echo "version output: $(cat "$WORLD_STATE/cli.out")" >&2; return 1; }
}

e2e_unknown_option_refused() {
  e2e_run_briefly 2 --settings --no-such-option || return 1
  local lines
  lines=$(grep -c . "$WORLD_STATE/cli.err")
  ((lines == 1)) || { echo "$lines lines on stderr" >&2; cat "$WORLD_STATE/cli.err" >&2; return 1; }
  grep -q -- "'--no-such-option'" "$WORLD_STATE/cli.err" || { echo "the line does not name the option" >&2; return 1; }
  [[ ! -s "$WORLD_STATE/cli.out" ]] || { echo "it wrote to stdout" >&2; return 1; }
}

case_command_line() {
  rm -f "$_e2e_entry"
  e2e_check "zentrel --help prints the options and exits 0, even without a display" e2e_help_lists_options
  e2e_check "zentrel --version prints the version and exits 0" e2e_version_printed
  e2e_check "an unknown option prints one line naming it and exits 2" e2e_unknown_option_refused
  e2e_check "none of these started Zentrel" e2e_nothing_started
  rm -f "$WORLD_STATE/cli.out" "$WORLD_STATE/cli.err"
}
