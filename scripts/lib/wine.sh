# Makes and selects a Wine prefix under build/wine.

WINE_FONTS=$ROOT/scripts/lib/wine-fonts.txt

# Prints the prefix's settings as a registry file.
wine_settings() {
    echo 'Windows Registry Editor Version 5.00'
    echo '[HKEY_CURRENT_USER\Software\Wine]'
    echo '"Version"="win10"'
    # Deleted first, so that a prefix made from an older table forgets it.
    echo '[-HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
    echo '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
    sed -n 's/^\([^#].*\)=\(.*\)$/"\1"="\2"/p' "$WINE_FONTS"
    # Tahoma's stand-in is too tall for dialogs, and has no Japanese.
    echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]'
    echo '"MS Shell Dlg"="MS UI Gothic"'
    echo '"MS Shell Dlg 2"="MS UI Gothic"'
    # Wine's own colour for links is almost that of a dialog's background.
    echo '[HKEY_CURRENT_USER\Control Panel\Colors]'
    echo '"HotTrackingColor"="0 102 204"'
    # The test display has no window manager, for which Wine would wait two seconds whenever a window is hidden.
    if [[ $WINEPREFIX == */test ]]; then
        echo '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]'
        echo '"Managed"="N"'
    fi
}

set_up_prefix() {
    mkdir -p "$WINEPREFIX"
    [[ -f $WINEPREFIX/system.reg ]] || DISPLAY= wineboot --init
    # Debian's Wine does not find its own fonts, and draws the window buttons with this one.
    ln -sf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wine_settings | iconv -f UTF-8 -t UTF-16 >"$WINEPREFIX/drive_c/settings.reg"
    DISPLAY= wine regedit /S 'C:\settings.reg'
    wineserver --wait
}

# use_wine_prefix NAME
use_wine_prefix() {
    export WINEPREFIX=$BUILD/wine/$1 WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
    # No offers to install Mono or Gecko, no entries in the user's menus, and no debugger to wait on after a crash.
    export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe='
    once "$WINEPREFIX/korvo.stamp" "$(fingerprint "${BASH_SOURCE[0]}" "$WINE_FONTS")" \
        "wine-$1" "Making the Wine prefix build/wine/$1" set_up_prefix
}
