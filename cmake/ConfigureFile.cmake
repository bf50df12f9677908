# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# configure_file at build time, for a file that the build itself makes:
#   cmake -DINPUT=... -DOUTPUT=... [-DNAME=VALUE ...] -P ConfigureFile.cmake
# puts each NAME's value in place of @NAME@.
configure_file(${INPUT} ${OUTPUT} @ONLY)
