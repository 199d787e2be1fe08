# An alert raised from the settings window comes up above it, with the focus: unticking "Show
# Zentrel in the task bar" shows "Task Bar Icon Disabled" transient for the settings window, above it in
# the window manager's stacking order, and Return answers it.

source "$(dirname "${BASH_SOURCE[0]}")/settings_window.sh"

# The check box, in the General tab's points from the settings window's top left corner.
_E2E_SHOW_IN_TASK_BAR="27 133"
# QMessageBox takes the program's name as its title.
_E2E_ALERT_TITLE="Zentrel"

_e2e_alert_id() {
  local ids
  ids=$(e2e_shown_windows "$_E2E_ALERT_TITLE")
  (($(grep -c . <<<"$ids") == 1)) || return 1
  echo "$ids"
}

# Where WINDOW (decimal id) stands in _NET_CLIENT_LIST_STACKING, bottom first; 0-based.
_e2e_stacking_index() {
  local index=0 window
  for window in $(_e2e_stacking); do
    ((window == $1)) && { echo "$index"; return 0; }
    index=$((index + 1))
  done
  return 1
}

# The managed windows, bottom first, as decimal ids.
_e2e_stacking() {
  local window
  for window in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //' | tr ',' ' '); do
    printf '%d\n' "$window"
  done
}

# The alert lies above the settings window in the stacking order; prints both places.
e2e_alert_above_settings() {
  local alert settings alertAt settingsAt
  alert=$(_e2e_alert_id) || { echo "no single alert is shown" >&2; return 1; }
  settings=$(e2e_shown_windows "Zentrel Settings" | head -n 1)
  alertAt=$(_e2e_stacking_index "$alert") || { echo "the alert is not a managed window" >&2; return 1; }
  settingsAt=$(_e2e_stacking_index "$settings") || { echo "the settings window is not managed" >&2; return 1; }
  echo "stacking (bottom first): settings at $settingsAt, alert at $alertAt of $(_e2e_stacking | grep -c .)"
  ((alertAt > settingsAt))
}

e2e_alert_is_transient_for_settings() {
  local alert settings transient
  alert=$(_e2e_alert_id) || return 1
  settings=$(e2e_shown_windows "Zentrel Settings" | head -n 1)
  transient=$(xprop -id "$alert" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
  ((transient == settings)) || { echo "transient for '$transient', the settings window is $settings" >&2; return 1; }
}

e2e_alert_has_focus() {
  local alert active
  alert=$(_e2e_alert_id) || return 1
  active=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # //p')
  ((active == alert)) || { echo "the active window is $active, the alert $alert" >&2; return 1; }
}

case_alerts() {
  e2e_require "zentrel's settings show it in the task bar" zentrel_write_defaults '{"showDockIcon": true}' || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the settings window opens" world_spawn zentrel_settings "$ZENTREL" --settings || return
  e2e_require "the settings window is shown" world_wait_window "Zentrel Settings" || return
  sleep 0.5
  e2e_require "'Show Zentrel in the task bar' is unticked" \
    e2e_click_in "Zentrel Settings" $_E2E_SHOW_IN_TASK_BAR || return
  e2e_require "an alert is shown" world_wait_until "$WORLD_TIMEOUT" "the alert" _e2e_alert_id || return
  e2e_check "the alert is transient for the settings window" e2e_alert_is_transient_for_settings
  e2e_check "the alert is above the settings window in the stacking order" \
    world_wait_until "$WORLD_TIMEOUT" "the alert above the settings window" e2e_alert_above_settings
  e2e_alert_above_settings 2>/dev/null | sed 's/^/  /'
  e2e_check "the alert has the focus" world_wait_until "$WORLD_TIMEOUT" "the alert's focus" e2e_alert_has_focus
  xdotool key Return
  e2e_check "Return closes the alert" e2e_window_closes "$_E2E_ALERT_TITLE"
  e2e_check "the setting is stored off" e2e_setting_becomes showDockIcon false
}
