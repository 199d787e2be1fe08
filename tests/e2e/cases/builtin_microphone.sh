# "Built-in Microphone" is made the default input when the Dock bar appears and again whenever
# another program makes another source the default, and the capture follows the default source;
# with "forceBuiltInMicInput" off the user's choice stands.

E2E_OTHER_SOURCE=e2e_studio_mic

_e2e_default_source_is() {
  [[ "$(world_default_source)" == "$1" ]]
}

# e2e_default_source_becomes NAME: the server's default source is NAME within the wait bound.
e2e_default_source_becomes() {
  world_wait_until "$WORLD_TIMEOUT" "the default source to be $1" _e2e_default_source_is "$1" ||
    { echo "the default source is $(world_default_source)" >&2; return 1; }
}

# The default source is still NAME after the program has had time to settle.
e2e_default_source_stays() {
  sleep "$E2E_SETTLE"
  _e2e_default_source_is "$1" || { echo "the default source is $(world_default_source)" >&2; return 1; }
}

_e2e_source_index() {
  timeout "$WORLD_TIMEOUT" pactl list short sources | awk -v name="$1" '$2 == name { print $1 }'
}

_e2e_zentrel_records_from() {
  local index
  index=$(_e2e_source_index "$1") || return 1
  [[ -n "$index" ]] || return 1
  timeout "$WORLD_TIMEOUT" pactl list short source-outputs | awk -v source="$index" '$2 == source { found = 1 }
    END { exit !found }'
}

# Zentrel's capture stream records from source NAME within the wait bound.
e2e_capture_from() {
  world_wait_until "$WORLD_TIMEOUT" "a capture stream on $1" _e2e_zentrel_records_from "$1" ||
    { echo "source outputs: $(pactl list short source-outputs 2>&1)" >&2; return 1; }
}

_e2e_restore_sources() {
  world_set_default_source "$WORLD_MIC"
  local module
  for module in $(pactl list short modules |
    awk -v arg="source_name=$E2E_OTHER_SOURCE" 'index($0, arg) { print $1 }'); do
    pactl unload-module "$module"
  done
}

case_builtin_microphone() {
  e2e_require "a second input device is added" world_add_other_source "Studio Microphone" "$E2E_OTHER_SOURCE" ||
    return
  world_set_default_source "$E2E_OTHER_SOURCE"
  e2e_require "zentrel starts" zentrel_start || { _e2e_restore_sources; return; }
  e2e_require "mpv plays" world_start_player || { _e2e_restore_sources; return; }
  e2e_check "Built-in Microphone becomes the default source when the Dock bar appears" \
    e2e_default_source_becomes "$WORLD_MIC"
  e2e_check "the engine captures the default source" e2e_zentrel_logs "capturing $WORLD_MIC (Built-in Microphone)"
  e2e_check "the capture stream records from Built-in Microphone" e2e_capture_from "$WORLD_MIC"

  world_set_default_source "$E2E_OTHER_SOURCE"
  e2e_check "Built-in Microphone is the default source again after another is made default" \
    e2e_default_source_becomes "$WORLD_MIC"
  e2e_check "the capture stream still records from Built-in Microphone" e2e_capture_from "$WORLD_MIC"

  # Forcing off: the user's choice of input stands and the capture follows it.
  zentrel_stop
  world_stop_player
  zentrel_write_defaults '{"forceBuiltInMicInput": false}'
  world_set_default_source "$E2E_OTHER_SOURCE"
  e2e_require "zentrel starts with forcing off" zentrel_start || { _e2e_restore_sources; return; }
  e2e_require "mpv plays again" world_start_player || { _e2e_restore_sources; return; }
  e2e_check "with forcing off the engine captures the other source" \
    e2e_zentrel_logs "capturing $E2E_OTHER_SOURCE (Studio Microphone)"
  e2e_check "with forcing off the other source stays the default" e2e_default_source_stays "$E2E_OTHER_SOURCE"
  _e2e_restore_sources
}
