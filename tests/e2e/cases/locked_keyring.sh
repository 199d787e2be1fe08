# The streaming account behind a locked store: gnome-keyring holds the tokens in its login
# collection, and its daemon is restarted without the password, so the collection stays locked.
# The program says so in one line, asks the service nothing, and reads the account once the
# collection is unlocked 5 seconds after its start, without a restart.

# The stand-ins, the store and its helpers of the Web API's cases.
source "$here/cases/web_api_account.sh"

_E2E_KEYRING_PASSWORD=e2e-keyring
_E2E_LOCKED_LINE="the Secret Service's store is locked: the account is read once it is unlocked"
_E2E_UNLOCK_AFTER=5

# _e2e_store_token ACCOUNT SECRET: as the program stores it, under its own schema.
_e2e_store_token() {
  printf %s "$2" | secret-tool store --label="Zentrel e2e $1" xdg:schema org.zentrel.Zentrel.Secret \
    service "$_E2E_KEYCHAIN_SERVICE" account "$1"
}

_e2e_collection_locked() {
  timeout "$WORLD_TIMEOUT" dbus-send --session --print-reply --dest=org.freedesktop.secrets \
    /org/freedesktop/secrets/aliases/default org.freedesktop.DBus.Properties.Get \
    string:org.freedesktop.Secret.Collection string:Locked | grep -q 'boolean true'
}

# The tokens of an earlier sign-in in the login collection; the daemon is then started again
# without the password.
_e2e_start_locked_keyring() {
  _e2e_start_keyring && _e2e_store_token accessToken stored-access-e2e &&
    _e2e_store_token refreshToken stored-refresh-e2e && _e2e_stop_keyring || return 1
  world_spawn keyring gnome-keyring-daemon --foreground --components=secrets || return 1
  WORLD_WAIT_FOR=keyring world_wait_until "$WORLD_TIMEOUT" "the Secret Service on the bus" \
    world_bus_has_name org.freedesktop.secrets || return 1
  _e2e_collection_locked || { echo "the login collection is not locked" >&2; return 1; }
}

_e2e_said_locked_once() {
  local count
  count=$(grep -cF "$_E2E_LOCKED_LINE" "$WORLD_STATE/logs/zentrel.err")
  ((count == 1)) || { echo "said $count times" >&2; return 1; }
}

_e2e_nothing_asked_while_locked() {
  if grep -q '"authorization"' "$E2E_SERVICE_LOG"; then
    echo "the service was asked: $(cat "$E2E_SERVICE_LOG")" >&2
    return 1
  fi
}

_e2e_unlock_keyring() {
  timeout "$WORLD_TIMEOUT" /usr/bin/python3 "$WORLD_DIR/lib/unlock_keyring.py" "$_E2E_KEYRING_PASSWORD" &&
    ! _e2e_collection_locked
}

_e2e_still_running() {
  [[ "$(world_pid zentrel)" == "$1" ]] || { echo "the Zentrel started at first is gone" >&2; return 1; }
}

# The store outlives the case: the tokens go, so that later cases start without any.
_e2e_end_locked() {
  zentrel_stop
  if world_bus_has_name org.freedesktop.secrets && ! _e2e_collection_locked; then
    secret-tool clear service "$_E2E_KEYCHAIN_SERVICE"
  fi
  _e2e_end_service
}

case_locked_keyring() {
  e2e_require "the login collection holds the tokens and is locked" _e2e_start_locked_keyring ||
    { _e2e_end_locked; return; }
  e2e_require "the stand-in service starts" _e2e_start_service || { _e2e_end_locked; return; }
  local started=$SECONDS
  e2e_require "zentrel starts" zentrel_start || { _e2e_end_locked; return; }
  local pid
  pid=$(world_pid zentrel)

  e2e_check "the locked store is said in one line" world_wait_until "$WORLD_TIMEOUT" "the locked line" \
    grep -qF "$_E2E_LOCKED_LINE" "$WORLD_STATE/logs/zentrel.err"
  # The unlock comes at a moment of the scenario, not as a wait for the program.
  sleep $((_E2E_UNLOCK_AFTER - (SECONDS - started) > 0 ? _E2E_UNLOCK_AFTER - (SECONDS - started) : 0))
  e2e_check "the service is asked nothing while the store is locked" _e2e_nothing_asked_while_locked
  e2e_require "the login collection is unlocked" _e2e_unlock_keyring || { _e2e_end_locked; return; }
  e2e_check "the account is read and the connection checked with the stored token" world_wait_until \
    "$WORLD_TIMEOUT" "a connection check with the stored token" \
    _e2e_service_saw '"authorization": "Bearer stored-access-e2e"'
  e2e_check "without a restart" _e2e_still_running "$pid"
  e2e_check "the locked store was said once" _e2e_said_locked_once
  e2e_check "the program's log names no token" _e2e_log_lacks_tokens
  _e2e_end_locked
}
