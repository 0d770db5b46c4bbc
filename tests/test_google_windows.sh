#!/usr/bin/env bash
# The Google sign-in of the Windows program in a fresh Wine prefix on a real
# display (run through xvfb_run.sh), against the fake Google (itself a
# Windows program there): " Entrar com o Google " pressed from the keyboard,
# Wine's browser (curl, first in PATH as xdg-open) follows the consent page
# back to the program, which shows "Pronto!" and syncs both ways.
# Usage: test_google_windows.sh BUILD_DIR GOOGLE_FALSO_EXE
set -euo pipefail
build="$(cd "$1" && pwd)"
falso="$2"
. "$(dirname "$0")/wine_comum.sh"

cmake --build "$build" --target setup >/dev/null
cp -r "$build/setup/arquivos" "$tmp/prog"
printf 'Ana Souza\x7f(11) 91234-5678\x7f\r\nCaio Martins\x7f(21) 3333-4444\x7f\r\n\r\n\r\n' \
    >"$tmp/prog/contatos.txt"
wineboot -i >/dev/null 2>&1
# Beside the program's Qt libraries, which it uses too.
cp "$falso" "$tmp/prog/"
(cd "$tmp/prog" && exec wine "$(basename "$falso")" >"$tmp/google.env" 2>/dev/null) &
pids+=($!)
comecou() { [ "$(cat "$tmp/google.env" 2>/dev/null | grep -c '^MARVESSA_GOOGLE_')" -ge 6 ]; }
esperar 60 comecou || falha "the fake Google did not start"
set -a
. <(tr -d '\r' <"$tmp/google.env")
set +a
raiz="${MARVESSA_GOOGLE_TOKEN_URL%/token}"
mkdir -p "$tmp/bin"
printf '#!/bin/sh\ncurl -sL "$1" >"%s/pagina.html"\n' "$tmp" >"$tmp/bin/xdg-open"
chmod +x "$tmp/bin/xdg-open"
export PATH="$tmp/bin:$PATH"

(cd "$tmp/prog" && exec wine MarvessaFonelo.exe >/dev/null 2>&1) &
pids+=($!)
principal_aberta
w="$(janela '^Marvessa Fonelo$' 195x300)"
xdotool windowmove "$w" 20 20
sleep 1
# The list's context menu: "Sincronização...".
xdotool mousemove 80 100 click 3
sleep 1
xdotool key Down Down Down Down Down Down Down Return
esperar 20 tem_janela '^Sincronização$' . || falha "the sync dialog did not open"
sleep 1
# The focus starts on " Entrar com o Google ".
xdotool key space
esperar 60 grep -q 'Pronto!' "$tmp/pagina.html" 2>/dev/null ||
    falha "the browser was not shown the sign-in's page ($(cat "$tmp/pagina.html" 2>/dev/null))"
esperar 60 grep -aq 'Bruna Lima' "$tmp/prog/contatos.txt" ||
    falha "the sync did not bring the account's contact"
esperar 60 sh -c "curl -s '$raiz/_nomes' | grep -q 'Caio Martins'" ||
    falha "the sync did not send the contacts to the account"
curl -s "$raiz/_nomes" | sort | tr '\n' '|'
echo
# The refresh token is in no file beside the program.
! grep -rlF '1//r1' "$tmp/prog" || falha "the refresh token was written beside the program"
echo "Google sign-in and first sync under Wine: ok"
