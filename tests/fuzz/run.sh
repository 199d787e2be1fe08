#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (address and undefined-behaviour sanitizers) and
# runs each for a bounded time from a few seeds. Exits 77 (skipped) when clang is not installed.
#
#   tests/fuzz/run.sh BUILD_FOLDER [SECONDS_PER_TARGET]
set -euo pipefail

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipped"
  exit 77
fi

out=$1
seconds=${2:-15}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I "$root/src")
json_sources=("$root/src/kit/foundation/JSONDecoding.cpp")
declare -A sources=(
  [FuzzTokenAnswer]="${json_sources[*]} $root/src/app/Global/SpotifyRequestTokenJSON.cpp"
  [FuzzCurrentlyPlaying]="${json_sources[*]} $root/src/app/Global/SpotifyCurrentlyPlayingJSON.cpp"
  [FuzzCallbackURL]="$root/src/kit/foundation/URLComponents.cpp"
)
declare -A seeds=(
  [FuzzTokenAnswer]='{"access_token":"A","token_type":"Bearer","expires_in":3600,"refresh_token":"R","scope":"s"}'
  [FuzzCurrentlyPlaying]='{"item":{"id":"T","artists":[{"id":"A1"},{"id":"A2"}],"album":{"id":"AL"}},"is_playing":true}'
  [FuzzCallbackURL]='code=AQB-x_9.z&state=abcdefghABCDEFGH&error&x=%20%2B'
)

for target in FuzzTokenAnswer FuzzCurrentlyPlaying FuzzCallbackURL; do
  # shellcheck disable=SC2086 # the source lists are split on purpose
  clang++ "${flags[@]}" "$root/tests/fuzz/$target.cpp" ${sources[$target]} -lcurl -o "$out/$target"
  corpus="$out/$target.corpus"
  mkdir -p "$corpus"
  printf '%s' "${seeds[$target]}" >"$corpus/seed"
  echo "fuzz: $target for ${seconds}s"
  "$out/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
    -artifact_prefix="$out/$target-" "$corpus" 2>"$out/$target.log" || {
    tail -n 40 "$out/$target.log"
    exit 1
  }
done
