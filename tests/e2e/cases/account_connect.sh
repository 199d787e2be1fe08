# The streaming account's sign-in from the settings window: the Connect button hands the service's
# authorization page (with a PKCE challenge and a state) to the browser; the desktop starts the
# program with the redirect URL, which reaches the running one; the code and its verifier go to the
# token endpoint, the tokens to the credential store (not the settings file), and the Web API is
# asked with them. A callback whose state is not the one sent is dropped.

# The stand-ins, the store and the clicks of the cases of the Web API and the settings window.
source "$here/cases/web_api_account.sh"
source "$here/cases/settings_window.sh"

# In the settings window's own points from its top left corner.
_E2E_STREAMING_LOGINS_TAB="410 13"
_E2E_CONNECT_BUTTON="208 118"
_E2E_SIGN_IN_CODE=sign-in-code-e2e

# The authorization page the browser was asked to open last.
_e2e_authorization_page() {
  grep '/authorize?' "$WORLD_STATE/browser.log" 2>/dev/null | tail -n 1 | grep .
}

# _e2e_authorization_item NAME: that query item of the page the browser was asked to open last.
_e2e_authorization_item() {
  python3 -c 'import sys, urllib.parse
query = urllib.parse.parse_qs(urllib.parse.urlsplit(sys.argv[1]).query)
print(query[sys.argv[2]][0])' "$(_e2e_authorization_page)" "$1"
}

# Clicks Connect until the browser is asked for the authorization page: the tab has to be up first.
_e2e_connect_opens_page() {
  : >"$WORLD_STATE/browser.log"
  world_wait_until "$WORLD_TIMEOUT" "the browser to be asked for the authorization page" _e2e_click_connect ||
    { echo "the browser was asked for: $(cat "$WORLD_STATE/browser.log")" >&2; return 1; }
}

_e2e_click_connect() {
  _e2e_authorization_page >/dev/null && return 0
  e2e_click_in "Zentrel Settings" $_E2E_STREAMING_LOGINS_TAB >/dev/null 2>&1
  e2e_click_in "Zentrel Settings" $_E2E_CONNECT_BUTTON >/dev/null 2>&1
  sleep 0.5
  _e2e_authorization_page >/dev/null
}

# The page is the stand-in accounts host's /authorize with the whole of a PKCE code request.
_e2e_authorization_page_is_complete() {
  python3 - "$(_e2e_authorization_page)" "$ZENTREL_ACCOUNTS_BASE_URL" "$ZENTREL_CLIENT_ID" <<'PY'
import re, sys, urllib.parse
page, base, client = sys.argv[1:]
url = urllib.parse.urlsplit(page)
query = urllib.parse.parse_qs(url.query)
single = {name: values[0] for name, values in query.items() if len(values) == 1}
problems = []
if f"{url.scheme}://{url.netloc}" != base or url.path != "/authorize":
    problems.append(f"the page is {url.scheme}://{url.netloc}{url.path}, not {base}/authorize")
expected = {"client_id": client, "response_type": "code", "code_challenge_method": "S256",
            "redirect_uri": "com.morvane.Zentrel://spotifyCallbackZV"}
for name, value in expected.items():
    if single.get(name) != value:
        problems.append(f"{name} is {query.get(name)}, not {value}")
# A SHA-256 digest in base64url without padding; a state worth guessing against.
if not re.fullmatch(r"[A-Za-z0-9_-]{43}", single.get("code_challenge", "")):
    problems.append(f"code_challenge is {query.get('code_challenge')}")
if len(single.get("state", "")) < 16:
    problems.append(f"state is {query.get('state')}")
print("\n".join(problems), file=sys.stderr)
sys.exit(1 if problems else 0)
PY
}

# _e2e_call_back_with_state STATE: the browser is sent back to the redirect URI with the code, and
# the desktop starts the program with it.
_e2e_call_back_with_state() {
  local redirect state
  redirect=$(_e2e_authorization_item redirect_uri) || return 1
  state=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1") || return 1
  zentrel_hand_over zentrel_callback "$redirect?code=$_E2E_SIGN_IN_CODE&state=$state"
}

_e2e_call_back_with_sent_state() {
  _e2e_call_back_with_state "$(_e2e_authorization_item state)"
}

_e2e_token_requested() {
  _e2e_service_saw "grant_type=authorization_code"
}

# The token request carries the code, the redirect URI, the client and the verifier whose SHA-256
# in base64url is the challenge of the page.
_e2e_token_request_proves_the_challenge() {
  python3 - "$E2E_SERVICE_LOG" "$(_e2e_authorization_item code_challenge)" "$ZENTREL_CLIENT_ID" \
    "$_E2E_SIGN_IN_CODE" <<'PY'
import base64, hashlib, json, sys, urllib.parse
log, challenge, client, code = sys.argv[1:]
requests = [json.loads(line) for line in open(log)]
grants = [urllib.parse.parse_qs(r["body"]) for r in requests
          if r["method"] == "POST" and r["path"] == "/api/token" and "grant_type=authorization_code" in r["body"]]
if len(grants) != 1:
    sys.exit(f"{len(grants)} code grants were asked for")
form = {name: values[0] for name, values in grants[0].items()}
problems = []
for name, value in {"code": code, "client_id": client,
                    "redirect_uri": "com.morvane.Zentrel://spotifyCallbackZV"}.items():
    if form.get(name) != value:
        problems.append(f"{name} is {form.get(name)}, not {value}")
verifier = form.get("code_verifier", "")
digest = base64.urlsafe_b64encode(hashlib.sha256(verifier.encode()).digest()).rstrip(b"=").decode()
if not 43 <= len(verifier) <= 128 or digest != challenge:
    problems.append(f"the verifier {verifier!r} hashes to {digest}, not the challenge {challenge}")
print("\n".join(problems), file=sys.stderr)
sys.exit(1 if problems else 0)
PY
}

# A callback with another state than the one sent reaches the running program and asks for nothing.
_e2e_forged_callback_is_dropped() {
  : >"$E2E_SERVICE_LOG"
  _e2e_call_back_with_state "forged-state-e2e" || return 1
  sleep "$E2E_SETTLE"
  world_pid zentrel >/dev/null || { echo "the running Zentrel ended" >&2; return 1; }
  if _e2e_token_requested; then
    echo "the code reached the token endpoint: $(cat "$E2E_SERVICE_LOG")" >&2
    return 1
  fi
}

# Another tab and back: the Streaming Logins tab checks the connection with the stored token.
_e2e_reselect_streaming_logins() {
  e2e_click_in "Zentrel Settings" $_E2E_DOCK_TAB && sleep 0.5 &&
    e2e_click_in "Zentrel Settings" $_E2E_STREAMING_LOGINS_TAB
}

_e2e_state_is_new() {
  local state
  state=$(_e2e_authorization_item state) || return 1
  [[ "$state" != "$1" ]] || { echo "the state $state was sent before" >&2; return 1; }
}

# The store outlives the case: the tokens of this sign-in go, so that later cases start without any.
_e2e_end_connect() {
  zentrel_stop
  if world_bus_has_name org.freedesktop.secrets; then secret-tool clear service "$_E2E_KEYCHAIN_SERVICE"; fi
  _e2e_end_service
}

case_account_connect() {
  e2e_require "the Secret Service starts" _e2e_start_keyring || return
  e2e_require "the stand-in service starts" _e2e_start_service --expected-code "$_E2E_SIGN_IN_CODE" ||
    { _e2e_end_connect; return; }
  e2e_make_browser
  zentrel_write_defaults '{"showTrackView": false, "showControls": false}'
  BROWSER=$WORLD_STATE/bin/browser e2e_require "zentrel starts" zentrel_start || { _e2e_end_connect; return; }
  e2e_require "the desktop entry's Settings action opens the settings window" e2e_desktop_action settings ||
    { _e2e_end_connect; return; }
  e2e_require "the settings window opens" _e2e_window_shown "Zentrel Settings" || { _e2e_end_connect; return; }

  # Once connected the button is disabled, so the forged callback ends the first sign-in.
  e2e_require "Connect on the Streaming Logins tab opens the authorization page in the browser" \
    _e2e_connect_opens_page || { _e2e_end_connect; return; }
  e2e_check "the page asks the accounts host for a code with a PKCE challenge and a state" \
    _e2e_authorization_page_is_complete
  local first_state
  first_state=$(_e2e_authorization_item state)
  e2e_check "a redirect with another state than the one sent asks for no token" _e2e_forged_callback_is_dropped

  e2e_require "a second Connect opens the authorization page again" _e2e_connect_opens_page ||
    { _e2e_end_connect; return; }
  e2e_check "the second sign-in sends a state of its own" _e2e_state_is_new "$first_state"
  e2e_require "the redirect with the sent state reaches the running Zentrel" _e2e_call_back_with_sent_state ||
    { _e2e_end_connect; return; }
  e2e_check "the code is exchanged at the token endpoint" world_wait_until "$WORLD_TIMEOUT" "the token request" \
    _e2e_token_requested
  e2e_check "the token request carries the code and the verifier of the challenge" \
    _e2e_token_request_proves_the_challenge
  e2e_check "the access token is in the credential store" world_wait_until "$WORLD_TIMEOUT" \
    "the stored access token" _e2e_stored_token accessToken stored-access-e2e
  e2e_check "the refresh token is in the credential store" _e2e_stored_token refreshToken stored-refresh-e2e
  e2e_check "the settings file holds no token" _e2e_defaults_lack_tokens
  e2e_require "the Streaming Logins tab is selected again" _e2e_reselect_streaming_logins ||
    { _e2e_end_connect; return; }
  e2e_check "the Web API is asked with the new token" world_wait_until "$WORLD_TIMEOUT" "the connection check" \
    _e2e_service_saw '"authorization": "Bearer stored-access-e2e"'
  e2e_check "the program's log names no token" _e2e_log_lacks_tokens
  _e2e_end_connect
}
