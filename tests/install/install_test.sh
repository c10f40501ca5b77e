#!/usr/bin/env bash
# install_test.sh CHECK BUILD_DIR ROOT: installs the build under ROOT (DESTDIR, prefix /usr)
# or checks the installed tree. Exit 77 marks a check skipped for a missing tool.
set -euo pipefail
check=$1 build=$2 root=$3
prefix=$root/usr
programs=$prefix/lib/velmora-quendra
hive=$root/etc/xdg/VelmoraQuendra/HKEY_LOCAL_MACHINE.ini
fail() { echo "FAIL: $*" >&2; exit 1; }

case $check in
install)
  rm -rf "$root"
  DESTDIR=$root cmake --install "$build" --prefix /usr >"$build/tests/install-log.txt"
  # A second install keeps the hive an administrator may have changed meanwhile.
  sed -i 's|^Path=.*|Path=/opt/notes|' "$hive"
  DESTDIR=$root cmake --install "$build" --prefix /usr >>"$build/tests/install-log.txt"
  grep -qx 'Path=/opt/notes' "$hive" || fail "the install replaced the hive's Path"
  rm "$hive"
  DESTDIR=$root cmake --install "$build" --prefix /usr >>"$build/tests/install-log.txt"
  ;;

layout)
  for command in VelmoraQuendra quendra-split quendra-nsf; do
    [ -L "$prefix/bin/$command" ] || fail "bin/$command is not a link"
    [ "$(readlink -f "$prefix/bin/$command")" = "$(readlink -f "$programs/$command")" ] ||
      fail "bin/$command does not lead to the program folder"
  done
  for file in VelmoraQuendraManager vq-reg VelmoraSample.nsf translations/velmora_de.qm; do
    [ -f "$programs/$file" ] || fail "$file is missing from the program folder"
  done
  # The manual goes wherever the build has made one.
  if [ -f "$build/bin/VelmoraQuendra.html" ]; then
    [ -f "$programs/VelmoraQuendra.html" ] || fail "the manual is missing from the program folder"
  fi
  for page in VelmoraQuendra quendra-split quendra-nsf; do
    zcat "$prefix/share/man/man1/$page.1.gz" | grep -q '^\.SH EXIT STATUS' ||
      fail "the man page of $page is missing or has no exit status"
  done
  # The hive names the program folder as it is after the install, not under DESTDIR.
  grep -qx 'Path=/usr/lib/velmora-quendra' "$hive" || fail "the hive does not name the program folder"
  ;;

split)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/elsewhere"
  cd "$work/elsewhere"
  "$prefix/bin/quendra-nsf" generate "$work/mail.nsf" --docs 30 --folders 3 --seed 7 >/dev/null
  # The target is made from the sample beside the real program, whatever the current folder
  # (without it the run refuses to start); it takes the source's title and says what it holds.
  "$prefix/bin/quendra-split" "$work/mail.nsf" out --by single --quiet ||
    fail "the installed quendra-split failed ($?)"
  title=$("$prefix/bin/quendra-nsf" info "$work/mail.nsf" --json | grep '"title"' | sed 's/",*$//')
  info=$("$prefix/bin/quendra-nsf" info out/mail.nsf --json)
  grep -qF "$title (selected folders)\"" <<<"$info" || fail "the target does not carry the source's title: $info"
  grep -Eq '"documents": [1-9]' <<<"$info" || fail "no documents were copied: $info"
  ;;

launcher)
  # The installed hive, its program folder moved under ROOT, is the only registry.
  work=$(mktemp -d)
  manager_pid=
  trap '[ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null; rm -rf "$work"' EXIT
  mkdir -p "$work/registry" "$work/run" "$work/elsewhere"
  chmod 700 "$work/run"
  sed "s|^Path=/usr/|Path=$prefix/|" "$hive" >"$work/registry/HKEY_LOCAL_MACHINE.ini"
  cd "$work/elsewhere"
  # To a file: the manager keeps what it inherits open for as long as it runs.
  VQ_REGISTRY_DIR=$work/registry XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config \
    QT_QPA_PLATFORM=offscreen VQ_AUTOTEST_MESSAGES=1 \
    "$prefix/bin/VelmoraQuendra" >"$work/launcher.txt" 2>&1 </dev/null ||
    fail "the launcher failed: $(cat "$work/launcher.txt")"
  if grep -q vq-message-box "$work/launcher.txt"; then fail "the launcher said: $(cat "$work/launcher.txt")"; fi
  manager=$(readlink -f "$programs/VelmoraQuendraManager")
  for _ in $(seq 150); do
    for proc in /proc/[0-9]*; do
      if [ "$(readlink "$proc/exe" 2>/dev/null)" = "$manager" ]; then manager_pid=${proc#/proc/}; break 2; fi
    done
    sleep 0.2
  done
  [ -n "$manager_pid" ] || fail "the installed manager did not start"
  # Its current folder is the Notes program folder: the program folder, as registered.
  [ "$(readlink "/proc/$manager_pid/cwd")" = "$(dirname "$manager")" ] ||
    fail "the manager runs in $(readlink "/proc/$manager_pid/cwd")"
  ;;

desktop)
  skipped=()
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/org.velmoraquendra.quendra.desktop"
  else
    skipped+=(desktop-file-validate)
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.velmoraquendra.quendra.metainfo.xml"
  else
    skipped+=(appstreamcli)
  fi
  if [ ${#skipped[@]} -gt 0 ]; then
    echo "SKIP: not installed: ${skipped[*]} (scripts/deps installs them)"
    exit 77
  fi
  ;;

package)
  command -v dpkg-shlibdeps >/dev/null || { echo "SKIP: dpkg-shlibdeps not installed (scripts/deps installs it)"; exit 77; }
  rm -rf "$root"
  mkdir -p "$root"
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$root" >"$root/cpack-log.txt"
  deb=$(ls "$root"/velmora-quendra_*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  for needed in libqt6widgets6 libqt6core6 libsqlite3-0 qt6-qpa-plugins libqt6svg6; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
  done
  if grep -q -- '-dev' <<<"$depends"; then fail "Depends names a development package: $depends"; fi
  # dpkg keeps the hive an administrator wrote before the package came.
  fake=$root/fakeroot
  mkdir -p "$fake/var/lib/dpkg/info" "$fake/var/lib/dpkg/updates" "$fake/etc/xdg/VelmoraQuendra"
  touch "$fake/var/lib/dpkg/status"
  printf '[SOFTWARE\\Lotus\\Notes]\nPath=/opt/notes\n' >"$fake/etc/xdg/VelmoraQuendra/HKEY_LOCAL_MACHINE.ini"
  dpkg --root="$fake" --force-not-root --force-depends --force-confold --log=/dev/null -i "$deb" \
    </dev/null >"$root/dpkg-log.txt" 2>&1 || fail "dpkg failed: $(cat "$root/dpkg-log.txt")"
  grep -qx 'Path=/opt/notes' "$fake/etc/xdg/VelmoraQuendra/HKEY_LOCAL_MACHINE.ini" ||
    fail "the package replaced the administrator's hive"
  grep -qx 'Path=/usr/lib/velmora-quendra' "$fake/etc/xdg/VelmoraQuendra/HKEY_LOCAL_MACHINE.ini.dpkg-dist" ||
    fail "the package's hive does not name the program folder"
  [ "$(readlink "$fake/usr/bin/quendra-split")" = ../lib/velmora-quendra/quendra-split ] ||
    fail "the package has no quendra-split link in bin/"
  ;;

*) fail "unknown check $check" ;;
esac
