# The stand-in streaming service of doubles/streaming_service.py on the loopback interface, as the
# accounts host and the Web API of the program under test. Sourced by the cases and benches that
# sign in, after world.sh.

# e2e_start_streaming_service OPTION...: starts the stand-in with those options of its own (the
# tokens it expects and issues, the code it expects, what plays, the port it listens on) and points
# the program's accounts host, Web API and client id at it. Every request it takes is a JSON line
# of E2E_SERVICE_LOG.
e2e_start_streaming_service() {
  local port_file="$WORLD_STATE/streaming_service.port"
  E2E_SERVICE_LOG="$WORLD_STATE/streaming_service.log"
  rm -f "$port_file"
  : >"$E2E_SERVICE_LOG"
  world_spawn streaming_service python3 "$WORLD_DIR/doubles/streaming_service.py" --port-file "$port_file" \
    --log "$E2E_SERVICE_LOG" "$@" || return 1
  WORLD_WAIT_FOR=streaming_service world_wait_until "$WORLD_TIMEOUT" "the stand-in service to listen" \
    test -s "$port_file" || return 1
  e2e_point_at_streaming_service "$(cat "$port_file")"
}

# e2e_point_at_streaming_service PORT: the program's accounts host, Web API and client id as for a
# stand-in on PORT, whether or not one listens there yet.
e2e_point_at_streaming_service() {
  local base="http://127.0.0.1:$1"
  export ZENTREL_WEB_API_BASE_URL=$base ZENTREL_ACCOUNTS_BASE_URL=$base
  export ZENTREL_CLIENT_ID=0123456789abcdef0123456789abcdef
}

# A loopback port that nothing listens on at this moment.
e2e_free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

e2e_stop_streaming_service() {
  unset ZENTREL_WEB_API_BASE_URL ZENTREL_ACCOUNTS_BASE_URL ZENTREL_CLIENT_ID
  world_kill streaming_service
}
