#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A longer fuzzing run than the test command's: each target for SECONDS (default
# 1800), growing the corpus kept in build-fuzz/corpus/. Worth running after a
# change to the parse or the number texts; copy any input it saves under
# build-fuzz/artifacts/ into fuzz/corpus/<target>/ once the fault is fixed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/fuzz.sh" "${1:-1800}"
