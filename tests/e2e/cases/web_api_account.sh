# The streaming account's tokens: tokens that an earlier version left in the preferences are used at
# launch, refreshed through the service's token endpoint when the Web API refuses them, then kept in
# the desktop's credential store (a real gnome-keyring on the world's bus) and gone from the
# preferences; the next start reads them back from the store. Without a store the program says so
# once and keeps going. No token ever reaches the settings file or the program's log.

source "$WORLD_DIR/lib/streaming_service.sh"

_E2E_KEYCHAIN_SERVICE=org.zentrel.Zentrel.WebAPI

_e2e_start_keyring() {
  # The login keyring, created unlocked with a password of the test's own.
  world_spawn keyring sh -c 'printf e2e-keyring | exec gnome-keyring-daemon --foreground --unlock --components=secrets' ||
    return 1
  WORLD_WAIT_FOR=keyring world_wait_until "$WORLD_TIMEOUT" "the Secret Service on the bus" \
    world_bus_has_name org.freedesktop.secrets
}

# _e2e_start_service [OPTION...]: further options of the stand-in, such as the code it expects.
_e2e_start_service() {
  e2e_start_streaming_service --expected-refresh-token legacy-refresh-e2e \
    --issued-access-token stored-access-e2e --issued-refresh-token stored-refresh-e2e "$@"
}

_e2e_secret_service_gone() {
  ! world_bus_has_name org.freedesktop.secrets
}

# The daemon that owns the name may be a child of the recorded process: it is stopped by the pid
# that owns the name, and it carries the world's mark.
_e2e_stop_keyring() {
  local pid
  pid=$(world_bus_name_pid org.freedesktop.secrets)
  [[ -n "$pid" ]] && grep -qzF "$(world_mark)" "/proc/$pid/environ" && kill -TERM "$pid"
  world_kill keyring
  world_wait_until "$WORLD_TIMEOUT" "the Secret Service to leave the bus" _e2e_secret_service_gone
}

_e2e_service_saw() {
  grep -qF -- "$1" "$E2E_SERVICE_LOG"
}

_e2e_stored_token() {
  [[ "$(secret-tool lookup service "$_E2E_KEYCHAIN_SERVICE" account "$1" 2>/dev/null)" == "$2" ]]
}

_e2e_defaults_lack_tokens() {
  local file="$XDG_CONFIG_HOME/zentrel/defaults.json"
  [[ -f "$file" ]] || { echo "no settings file" >&2; return 1; }
  if grep -E 'spotifyAccessToken|spotifyRefreshToken|-e2e' "$file"; then
    echo "the settings file still holds tokens" >&2
    return 1
  fi
}

_e2e_log_lacks_tokens() {
  if grep -hE 'access-e2e|refresh-e2e' "$WORLD_STATE"/logs/zentrel*.err "$WORLD_STATE"/logs/zentrel*.out; then
    echo "the program's log names a token" >&2
    return 1
  fi
}

_e2e_restart_reads_the_store() {
  zentrel_stop
  : >"$E2E_SERVICE_LOG"
  zentrel_start || return 1
  world_wait_until "$WORLD_TIMEOUT" "a connection check with the stored token" \
    _e2e_service_saw '"authorization": "Bearer stored-access-e2e"'
}

# The desktop starts the program with a callback URL, which the start hands to the running one; with
# no sign-in pending, that one drops it: no code reaches the token endpoint.
_e2e_unasked_callback_is_dropped() {
  zentrel_hand_over zentrel_callback "com.morvane.Zentrel://spotifyCallbackZV?code=unasked-code-e2e&state=s" || return 1
  sleep "$E2E_SETTLE"
  world_pid zentrel >/dev/null || { echo "the running Zentrel ended" >&2; return 1; }
  if _e2e_service_saw "unasked-code-e2e"; then
    echo "the code reached the service" >&2
    return 1
  fi
}

_e2e_said_once() {
  local count
  count=$(grep -c "credential store (Secret Service) is missing or locked: the streaming account stays connected for this run only" "$WORLD_STATE/logs/zentrel.err")
  ((count == 1)) || { echo "said $count times" >&2; return 1; }
}

_e2e_end_service() {
  e2e_stop_streaming_service
  if world_bus_has_name org.freedesktop.secrets; then _e2e_stop_keyring; fi
}

case_web_api_account() {
  e2e_require "the Secret Service starts" _e2e_start_keyring || return
  e2e_require "the stand-in service starts" _e2e_start_service || { _e2e_end_service; return; }
  zentrel_write_defaults '{"spotifyAccessToken": "legacy-access-e2e", "spotifyRefreshToken": "legacy-refresh-e2e"}'
  e2e_require "zentrel starts" zentrel_start || { _e2e_end_service; return; }

  e2e_check "the launch checks the connection with the token from the preferences" world_wait_until \
    "$WORLD_TIMEOUT" "the connection check" _e2e_service_saw '"authorization": "Bearer legacy-access-e2e"'
  e2e_check "the refused token is refreshed with the refresh token from the preferences" world_wait_until \
    "$WORLD_TIMEOUT" "the refresh" _e2e_service_saw 'grant_type=refresh_token&refresh_token=legacy-refresh-e2e'
  e2e_check "the new access token is in the credential store" world_wait_until "$WORLD_TIMEOUT" \
    "the stored access token" _e2e_stored_token accessToken stored-access-e2e
  e2e_check "the new refresh token is in the credential store" _e2e_stored_token refreshToken stored-refresh-e2e
  e2e_check "the preferences hold no token any more" world_wait_until "$WORLD_TIMEOUT" "the settings file" \
    _e2e_defaults_lack_tokens
  e2e_check "a restart reads the tokens back from the store" _e2e_restart_reads_the_store
  e2e_check "the preferences still hold no token" _e2e_defaults_lack_tokens
  e2e_check "a callback that no sign-in asked for is dropped" _e2e_unasked_callback_is_dropped

  zentrel_stop
  e2e_require "the Secret Service stops" _e2e_stop_keyring || { _e2e_end_service; return; }
  zentrel_write_defaults '{"spotifyAccessToken": "legacy-access-e2e", "spotifyRefreshToken": "legacy-refresh-e2e"}'
  : >"$E2E_SERVICE_LOG"
  e2e_require "zentrel starts without a Secret Service" zentrel_start || { _e2e_end_service; return; }
  e2e_check "without a store the launch still refreshes the tokens" world_wait_until "$WORLD_TIMEOUT" \
    "the refresh" _e2e_service_saw 'refresh_token=legacy-refresh-e2e'
  e2e_check "the missing store is reported in one line" world_wait_until "$WORLD_TIMEOUT" "the report" _e2e_said_once
  e2e_check "the program's log names no token" _e2e_log_lacks_tokens
  _e2e_end_service
}
