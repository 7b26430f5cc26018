#!/usr/bin/env bash
# Starts a throw-away PostgreSQL cluster for trying the content server with several processes:
# Debian's postgresql package (installed when missing), a cluster made with initdb in DIR
# (default /tmp/sefalu-postgres), listening on a Unix socket in DIR/socket only, with a database
# "sefalu" whose connection string is printed. Run as root, the cluster runs as the "postgres"
# system user. Trust authentication: for this machine's users, never for a real deployment.
#
#   scripts/run-postgres.sh [--dir DIR] [--port PORT]   # start (PORT: also listen on 127.0.0.1:PORT)
#   scripts/run-postgres.sh [--dir DIR] stop            # stop it
#   scripts/run-postgres.sh [--dir DIR] remove          # stop it and delete DIR
set -euo pipefail

dir=/tmp/sefalu-postgres
port=""
action=start
while [ $# -gt 0 ]; do
  case "$1" in
    --dir) dir="$2"; shift 2 ;;
    --port) port="$2"; shift 2 ;;
    start|stop|remove) action="$1"; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "run-postgres.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
case "$port" in ''|[0-9]*) ;; *) echo "run-postgres.sh: --port takes a number" >&2; exit 2 ;; esac

bin=${SEFALU_PG_BINDIR:-/usr/lib/postgresql/15/bin}
if [ ! -x "$bin/initdb" ]; then
  sudo=""; if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get install -y -qq --no-install-recommends postgresql >/dev/null
fi

# As root, the cluster belongs to the postgres system user (PostgreSQL refuses to run as root).
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

data="$dir/data"
socket="$dir/socket"

if [ "$action" != start ]; then
  if [ -f "$data/postmaster.pid" ]; then as_owner "$bin/pg_ctl" -D "$data" -m fast -w stop; fi
  if [ "$action" = remove ]; then rm -rf "$dir"; fi
  exit 0
fi

mkdir -p "$socket"
if [ "$(id -u)" -eq 0 ]; then chown -R postgres:postgres "$dir"; fi
chmod 700 "$dir"
if [ ! -f "$data/PG_VERSION" ]; then
  as_owner "$bin/initdb" -D "$data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
fi
listen="''"
if [ -n "$port" ]; then listen="127.0.0.1"; fi
if [ ! -f "$data/postmaster.pid" ]; then
  as_owner "$bin/pg_ctl" -D "$data" -l "$dir/postgres.log" -w \
    -o "-k $socket -c listen_addresses=$listen ${port:+-p $port}" start >/dev/null
fi
pgport=${port:-5432}
if ! as_owner "$bin/psql" -h "$socket" -p "$pgport" -U postgres -d postgres -Atqc \
     "SELECT 1 FROM pg_database WHERE datname = 'sefalu'" | grep -q 1; then
  as_owner "$bin/createdb" -h "$socket" -p "$pgport" -U postgres sefalu
fi

echo "PostgreSQL is running in $dir (log: $dir/postgres.log)."
echo "Connection string:"
echo "  postgresql://postgres@/sefalu?host=$socket${port:+&port=$port}"
if [ -n "$port" ]; then echo "  postgresql://postgres@127.0.0.1:$port/sefalu"; fi
echo "Stop it with: scripts/run-postgres.sh --dir $dir stop"
