# Sourced by the shell tests that start programs.
#
# Everything started with `spawn` is ended when the test script exits, on
# every path (a failed check, `set -e`, a signal from CTest), and each child
# also runs under `timeout`, so not even a killed test can leave one behind.
# Waits poll for what a program signals (a file, a log line, a window) with a
# generous bound, never a fixed sleep: shared, loaded machines are slow.

QTR_WAIT_LIMIT=${QTR_WAIT_LIMIT:-180}     # seconds for any one wait
QTR_CHILD_LIMIT=${QTR_CHILD_LIMIT:-900}   # seconds any child may live

spawned_pids=()
spawned_pid=

# spawn COMMAND...: start COMMAND in the background, in a process group of
# its own so that it can be ended with everything it started; its pid (and
# group id) is $spawned_pid.
spawn() {
  setsid timeout --kill-after=10 "$QTR_CHILD_LIMIT" "$@" &
  spawned_pid=$!
  spawned_pids+=("$spawned_pid")
}

# end_child PID: ask its group to end (SDL turns TERM into a quit request),
# and kill it if it has not ended within a while; then reap it.
end_child() {
  local pid=$1 deadline=$((SECONDS + 20))
  kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
  while alive "$pid" && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  kill -KILL -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

end_all_children() {
  local p
  for p in "${spawned_pids[@]}"; do end_child "$p"; done
  spawned_pids=()
}

# Run on exit: the caller's own cleanup, then every child ended.
on_exit_cleanup=()
at_exit() { on_exit_cleanup+=("$*"); }
run_exit_cleanup() {
  local rc=$? c
  end_all_children
  for c in "${on_exit_cleanup[@]}"; do eval "$c" || true; done
  exit "$rc"
}
trap run_exit_cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# wait_until WHAT COMMAND...: poll COMMAND until it succeeds; fail naming
# WHAT after QTR_WAIT_LIMIT seconds.
wait_until() {
  local what=$1; shift
  local deadline=$((SECONDS + QTR_WAIT_LIMIT))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "timed out after ${QTR_WAIT_LIMIT}s waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

# alive PID: true while the process runs.
alive() { kill -0 "$1" 2>/dev/null; }
