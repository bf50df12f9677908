# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The release's version and date, read from the newest entry of
# debian/changelog, the one place where a release is written down: its first
# line "quendrel (VERSION) DISTRIBUTION; urgency=..." and its closing line
# " -- NAME <MAIL>  Day, DD Mon YYYY HH:MM:SS +ZZZZ". Sets
#   QUENDREL_CHANGELOG_VERSION  the version without a Debian revision (1.0.1)
#   QUENDREL_RELEASE_DATE       the entry's date as YYYY-MM-DD
# Included before project(), which takes the version from here.
set(_changelog "${CMAKE_CURRENT_LIST_DIR}/../debian/changelog")
file(STRINGS "${_changelog}" _headers REGEX "^quendrel \\(")
file(STRINGS "${_changelog}" _trailers REGEX "^ -- ")
list(GET _headers 0 _header)
list(GET _trailers 0 _trailer)
if(NOT _header MATCHES "^quendrel \\(([0-9]+(\\.[0-9]+)*)[^)]*\\)")
  message(FATAL_ERROR "debian/changelog: no version in its first line: ${_header}")
endif()
set(QUENDREL_CHANGELOG_VERSION "${CMAKE_MATCH_1}")
if(NOT _trailer MATCHES ">  [A-Za-z]+, ([0-9]?[0-9]) ([A-Za-z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: no date in the newest entry's closing line: ${_trailer}")
endif()
set(_day "${CMAKE_MATCH_1}")
set(_year "${CMAKE_MATCH_3}")
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months "${CMAKE_MATCH_2}" _month)
if(_month LESS 0)
  message(FATAL_ERROR "debian/changelog: unknown month in ${_trailer}")
endif()
math(EXPR _month "${_month} + 1")
if(_month LESS 10)
  set(_month "0${_month}")
endif()
if(_day MATCHES "^[0-9]$")
  set(_day "0${_day}")
endif()
set(QUENDREL_RELEASE_DATE "${_year}-${_month}-${_day}")
# A new changelog entry configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_changelog}")
