#!/usr/bin/env bash
# Static-file throughput of the reference content server beside nginx, serving the same
# directory on loopback: requests per second and 99th-percentile latency for a small JSON file
# and a 5 MB Bible pack, each with 50 keep-alive clients for 10 seconds (wrk).
# nginx runs with a configuration of its own in a temporary directory, never the system one.
# Both servers run on the same processors (SERVER_CPUS, default 0,1: nginx with one worker per
# processor), wrk on others (WRK_CPUS, default 2,3), so that neither takes the other's time.
# Each row also gives the processor time the server spent per request, and the split of our
# server's time between its threads is printed after the table. Ports: free ones in 18400-18449.
# Usage: bench/server-vs-nginx.sh   (after cmake --build build --target sefalu-content-server)
# DURATION (in seconds, e.g. 10s), CONNECTIONS and WRK_THREADS change the load; SERVER names
# another server binary.
set -euo pipefail
cd "$(dirname "$0")/.."

server=${SERVER:-build/sefalu-content-server}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-50}
wrk_threads=${WRK_THREADS:-2}
server_cpus=${SERVER_CPUS:-0,1}
wrk_cpus=${WRK_CPUS:-2,3}
server_processors=$(taskset -c "$server_cpus" nproc)

if [ ! -x "$server" ]; then
  echo "No $server: cmake --build build --target sefalu-content-server" >&2
  exit 1
fi
missing=()
command -v wrk >/dev/null || missing+=(wrk)
[ -x /usr/sbin/nginx ] || missing+=(nginx)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
server_pid=""
nginx_pid=""
splits=()
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

content="$work/content"
mkdir -p "$content/bibles"
cat > "$content/bibles.json" <<'JSON'
[{"code":"es","nom":"Español","label":"Reina-Valera 1909","taille_mb":5.0,"db_url":"http://127.0.0.1:8765/bibles/bible_es.db"},
 {"code":"qaa","nom":"Démonstration","taille_mb":0.4,"db_url":"http://127.0.0.1:8765/bibles/bible_qaa.db"}]
JSON
head -c $((5 * 1024 * 1024)) /dev/urandom > "$content/bibles/bible_es.db"
# Readable by nginx's workers, which drop to an unprivileged user when started as root.
chmod 755 "$work"
chmod -R a+rX "$content"

free_port() {
  local port
  for port in $(seq 18400 18449); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  return 1
}

# The same work for both: sendfile, an access-log line per request to a file, and keep-alive
# connections that stay open for the whole run.
nginx_port=$(free_port)
mkdir -p "$work/nginx"
cat > "$work/nginx/nginx.conf" <<CONF
worker_processes $server_processors;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  types { application/json json; application/octet-stream db; }
  default_type application/octet-stream;
  access_log $work/nginx/access.log;
  sendfile on;
  tcp_nopush on;
  keepalive_timeout 15s;
  keepalive_requests 1000000;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    root $content;
  }
}
CONF
taskset -c "$server_cpus" /usr/sbin/nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
nginx_pid=$!

taskset -c "$server_cpus" "$server" --port 0 --state-dir "$work/state" "$content" > "$work/server.log" &
server_pid=$!

for _ in $(seq 100); do
  grep -q '^Listening on' "$work/server.log" 2>/dev/null && [ -s "$work/nginx/nginx.pid" ] && break
  sleep 0.1
done
server_port=$(sed -n 's/^Listening on http:\/\/127.0.0.1:\([0-9]*\)$/\1/p' "$work/server.log")
[ -n "$server_port" ] || { echo "the content server did not start" >&2; exit 1; }

# Prints "requests/s p99" for one run.
measure() {
  local output rate p99
  output=$(taskset -c "$wrk_cpus" wrk -t"$wrk_threads" -c"$connections" -d"$duration" --latency "$1")
  if echo "$output" | grep -q "Non-2xx"; then
    echo "$output" >&2
    echo "error: answers other than 2xx from $1" >&2
    exit 1
  fi
  rate=$(echo "$output" | awk '/^Requests\/sec:/ {printf "%.0f", $2}')
  p99=$(echo "$output" | awk '$1 == "99%" {print $2}')
  echo "$rate $p99"
}

# Processor time (user + system, in clock ticks) of each thread of the server, in thread order:
# how evenly the answering threads shared the load.
thread_ticks() {
  local task
  for task in /proc/"$server_pid"/task/*; do
    awk '{sub(/.*\) /, ""); print $12 + $13}' "$task/stat"
  done
}

# Processor time (clock ticks) of the processes given and of their children: what a run cost a
# server, whatever else the machine was doing meanwhile.
process_ticks() {
  local pid total=0
  for pid in "$@" $(pgrep -P "$(IFS=,; echo "$*")"); do
    total=$((total + $(awk '{sub(/.*\) /, ""); print $12 + $13}' "/proc/$pid/stat")))
  done
  echo "$total"
}

# Microseconds of processor time per request, from ticks spent over a run at rate.
per_request() {
  awk -v t="$1" -v r="$2" -v d="${duration%s}" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", t * 1e6 / hz / (r * d)}'
}

echo "| file | server | requests/s | p99 latency | ratio to nginx (requests/s) | processor time per request |"
echo "|---|---|---|---|---|---|"
for file in bibles.json bibles/bible_es.db; do
  size=$(stat -c %s "$content/$file")
  nginx_ticks=$(process_ticks "$nginx_pid")
  read -r nginx_rate nginx_p99 < <(measure "http://127.0.0.1:$nginx_port/$file")
  nginx_cost=$(per_request $(($(process_ticks "$nginx_pid") - nginx_ticks)) "$nginx_rate")
  our_ticks=$(process_ticks "$server_pid")
  mapfile -t ticks_before < <(thread_ticks)
  read -r our_rate our_p99 < <(measure "http://127.0.0.1:$server_port/$file")
  mapfile -t ticks_after < <(thread_ticks)
  our_cost=$(per_request $(($(process_ticks "$server_pid") - our_ticks)) "$our_rate")
  split=""
  for i in "${!ticks_after[@]}"; do
    spent=$((ticks_after[i] - ${ticks_before[i]:-0}))
    [ "$spent" -gt 0 ] && split+=" $spent"
  done
  splits+=("$file:$split")
  ratio=$(awk -v a="$our_rate" -v b="$nginx_rate" 'BEGIN {printf "%.2f", a / b}')
  echo "| $file ($size bytes) | nginx $(/usr/sbin/nginx -v 2>&1 | sed 's/.*nginx\///') | $nginx_rate | $nginx_p99 | 1 | $nginx_cost µs |"
  echo "| $file ($size bytes) | sefalu-content-server | $our_rate | $our_p99 | $ratio | $our_cost µs |"
done
echo
for entry in "${splits[@]}"; do
  echo "Server threads' processor time during ${entry%%:*} (ticks, each thread that ran):${entry#*:}"
done
echo "$connections keep-alive connections, $wrk_threads wrk threads on processors $wrk_cpus, $duration per run;" \
  "both servers on processors $server_cpus, of $(nproc); load average $(cut -d' ' -f1-3 /proc/loadavg)."
