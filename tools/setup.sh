# Shared by ./run, ./test and ./bench: installs what is missing and builds a preset.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_packages() {
    local packages missing=() package sudo=()
    mapfile -t packages < <(grep -Ev '^(#|$)' "$root/tools/packages.txt")
    if ! grep -qs '^ID=debian' /etc/os-release; then
        echo "This is not Debian, so nothing is installed. The game needs the equivalents of: ${packages[*]}" >&2
        return
    fi
    for package in "${packages[@]}"; do
        dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing from Debian: ${missing[*]}" >&2
    ((EUID == 0)) || sudo=(sudo)
    # The package manager's own lines run to thousands on a new machine: they are kept, and shown only on a failure.
    local log
    log=$(mktemp "${TMPDIR:-/tmp}/tessoran-install.XXXXXX")
    if ! { "${sudo[@]}" apt-get update -qq && "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"; } </dev/null >"$log" 2>&1; then
        cat "$log" >&2
        echo "Installing the packages failed; the package manager's output is above and in $log." >&2
        return 1
    fi
    rm -f "$log"
    echo "Installed." >&2
}

# build PRESET [TARGET...]. Progress goes to standard error, which leaves standard output to the program.
build() {
    local preset=$1
    shift
    [ -f "$root/build/$preset/build.ninja" ] || cmake -S "$root" --preset "$preset" --log-level=WARNING >/dev/null
    ninja -C "$root/build/$preset" "$@" </dev/null >&2
}
