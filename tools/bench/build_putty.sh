#!/usr/bin/env bash
# Builds PuTTY for Windows, the Windows peer of the window benchmark
# (gui_bench.sh), from Debian's source package with MinGW-w64, and caches it:
#
#   build_putty.sh CACHE     prints the path of CACHE/bin/putty.exe
#
# PuTTY is a yardstick of the benchmark only: none of its code is part of
# this program or of its repository. The steps:
#   - deb-src entries are made from the system's own deb entries (the same
#     archives and suites) when apt has none, and apt's lists are updated;
#   - the source package is fetched with apt-get source --download-only. The
#     archive has no signature of the upstream tarball (.orig.tar.gz.asc) for
#     this version, so apt-get stops short of unpacking: the .dsc is checked
#     against apt's signed index, each file against the .dsc's SHA-256 sums,
#     the .orig unpacked and debian/patches applied in the order of its series;
#   - cmake with PuTTY's own toolchain file (cmake/toolchain-mingw.cmake),
#     target putty; MinGW's libwinpthread-1.dll is copied beside putty.exe,
#     which needs it.
# A finished build is kept: a second run only prints the path.
set -euo pipefail

cache=${1:?usage: build_putty.sh CACHE}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
exe="$cache/bin/putty.exe"
if [ -x "$exe" ] && [ -f "$cache/bin/libwinpthread-1.dll" ]; then
  echo "$exe"
  exit 0
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
log() { echo "build_putty: $*" >&2; }

# deb-src entries derived from the deb entries, unless apt already has some.
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  log "adding deb-src entries beside the deb entries"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -n 's/^Types: deb$/Types: deb-src/; p' "$f" |
      "${as_root[@]}" tee "/etc/apt/sources.list.d/$(basename "$f" .sources)-src.sources" >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list |
      "${as_root[@]}" tee /etc/apt/sources.list.d/derived-src.list >/dev/null
  fi
  "${as_root[@]}" apt-get update -q >&2
fi
if ! apt-cache showsrc putty 2>/dev/null | grep -q '^Version:'; then
  "${as_root[@]}" apt-get update -q >&2
fi
for tool in cmake x86_64-w64-mingw32-gcc x86_64-w64-mingw32-windres; do
  command -v "$tool" >/dev/null || {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q cmake gcc-mingw-w64-x86-64 \
      binutils-mingw-w64-x86-64 >&2
    break
  }
done

src="$cache/source"
mkdir -p "$src"
index=$(apt-cache showsrc putty | awk '/^Version:/ { n++ } n == 1')
version=$(sed -n 's/^Version: //p' <<<"$index")
dsc=$(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && $3 ~ /\.dsc$/ { print $3 }' <<<"$index")
dsc_sum=$(awk -v f="$dsc" '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && $3 == f { print $1 }' <<<"$index")
log "putty $version"
if [ ! -f "$src/$dsc" ]; then
  # Fails on the missing .asc after fetching the rest.
  (cd "$src" && apt-get source --download-only -q "putty=$version" >&2) || true
fi
echo "$dsc_sum  $src/$dsc" | sha256sum --check --quiet -
# Every file the .dsc names, but the signature the archive does not have.
files=$(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $1, $3 }' "$src/$dsc")
orig="" debian=""
while read -r sum name; do
  case "$name" in
    *.asc) continue ;;
    *.orig.tar.*) orig=$name ;;
    *.debian.tar.*) debian=$name ;;
  esac
  echo "$sum  $src/$name" | sha256sum --check --quiet -
done <<<"$files"
[ -n "$orig" ] && [ -n "$debian" ] || { log "no .orig or debian tarball in $dsc"; exit 1; }

tree="$cache/tree"
rm -rf "$tree"
mkdir -p "$tree"
tar -xf "$src/$orig" -C "$tree" --strip-components=1
tar -xf "$src/$debian" -C "$tree"
if [ -f "$tree/debian/patches/series" ]; then
  while read -r patch _; do
    case "$patch" in '' | '#'*) continue ;; esac
    log "patch $patch"
    patch -d "$tree" -p1 --quiet --forward <"$tree/debian/patches/$patch"
  done <"$tree/debian/patches/series"
fi

cmake -S "$tree" -B "$cache/obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/toolchain-mingw.cmake" >&2
cmake --build "$cache/obj" --target putty -j 8 >&2
mkdir -p "$cache/bin"
cp "$cache/obj/putty.exe" "$cache/bin/putty.exe"
dll=$(x86_64-w64-mingw32-gcc -print-file-name=libwinpthread-1.dll)
[ -f "$dll" ] || dll=$(find /usr/x86_64-w64-mingw32 /usr/lib/gcc/x86_64-w64-mingw32 -name libwinpthread-1.dll 2>/dev/null | head -1)
[ -f "$dll" ] || { log "no libwinpthread-1.dll from MinGW"; exit 1; }
cp "$dll" "$cache/bin/"
echo "$exe"
