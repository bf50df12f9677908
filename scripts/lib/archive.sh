# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that make fresh Debian roots with mmdebstrap:
#   archive_sources SCRIPT RELEASE
# stops SCRIPT unless RELEASE is one that Quendrel is built for or mmdebstrap
# is missing, and sets main_source, updates_source and security_source to the
# release's lines of sources.list (QUENDREL_MIRROR and
# QUENDREL_SECURITY_MIRROR name other mirrors), one argument each for
# mmdebstrap.
# shellcheck disable=SC2034  # read by the scripts that source this
archive_sources() {
    case $2 in
        bookworm | trixie) ;;
        *) echo "$1: give bookworm or trixie, not '$2'" >&2; exit 2 ;;
    esac
    command -v mmdebstrap >/dev/null ||
        { echo "$1: needs mmdebstrap (scripts/install-deps.sh roots)" >&2; exit 1; }
    main_source="deb ${QUENDREL_MIRROR:-http://deb.debian.org/debian} $2 main"
    updates_source="deb ${QUENDREL_MIRROR:-http://deb.debian.org/debian} $2-updates main"
    security_source="deb ${QUENDREL_SECURITY_MIRROR:-http://deb.debian.org/debian-security} $2-security main"
}
