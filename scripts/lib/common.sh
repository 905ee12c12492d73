# What every script shares: the folders, progress and failure reports, and the Debian packages.

set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=$ROOT/build
LOGS=$BUILD/logs

fail() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# step LOG DESCRIPTION COMMAND...: announces a long step and runs it with its output in build/logs/LOG.log.
step() {
    local log=$LOGS/$1.log description=$2 status
    shift 2
    mkdir -p "$LOGS"
    echo "==> $description"
    # Not "command || ...": that would switch errexit off inside a function.
    set +e
    (set -e; "$@") >"$log" 2>&1 </dev/null
    status=$?
    set -e
    if ((status != 0)); then
        tail -n 40 "$log" >&2
        fail "this step failed: $description. Its log is $log"
    fi
}

# once STAMP INPUTS STEP_ARGUMENTS...: runs a step unless it has already succeeded with the same inputs.
once() {
    local stamp=$1 inputs=$2
    shift 2
    [[ -f $stamp && $(<"$stamp") == "$inputs" ]] && return
    rm -f "$stamp"
    step "$@"
    echo "$inputs" >"$stamp"
}

# Prints one checksum for the contents of some files.
fingerprint() {
    cat "$@" | sha256sum | cut -d' ' -f1
}

apt_install() {
    "${as_root[@]}" apt-get update || echo "Some package lists could not be refreshed; going on with the others."
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "$@"
}

# require_packages GROUP...: installs what is missing from those groups of packages.txt.
require_packages() {
    local group package missing=() as_root=()
    command -v dpkg-query >/dev/null || fail "these scripts need Debian 12."
    for group in "$@"; do
        for package in $(sed -n "s/^$group: //p" "$ROOT/scripts/lib/packages.txt"); do
            [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
                missing+=("$package")
        done
    done
    ((${#missing[@]} > 0)) || return 0
    if ((EUID != 0)); then
        as_root=(sudo)
        sudo true || fail "root or sudo is needed to install: ${missing[*]}"
    fi
    step packages "Installing Debian packages: ${missing[*]}" apt_install "${missing[@]}"
}

# build_preset PRESET TARGET DESCRIPTION: configures a CMake preset if need be and builds one target of it.
build_preset() {
    cd "$ROOT"
    [[ -f $BUILD/$1/build.ninja ]] || step "configure-$1" "Configuring the $1 build" cmake --preset "$1"
    step "build-$1-$2" "$3" cmake --build --preset "$1" --target "$2" --parallel "$(nproc)"
}
