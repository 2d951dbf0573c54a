# Sourced by the command-line test scripts: counts checks and names failures.
failures=0
passed=0

check() { # name, condition...
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAILED: $name"
        failures=$((failures + 1))
    fi
}
