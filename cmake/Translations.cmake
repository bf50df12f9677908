# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The translations of what Quendrel shows outside its window (the window's own
# are Qt's, in window/translations/): one gettext catalogue a language,
# po/LANG.po, from the template po/quendrel.pot. The languages are the .po
# files present, so a new language is one new file. The build merges them into
# the desktop entry, the file-manager actions and the AppStream metadata
# (msgfmt), translates the manual page (po4a, desktop/) and compiles the GNOME
# Files extension's texts into a binary catalogue (desktop/).
# scripts/update-po.sh makes the template anew from the sources and merges it
# into the catalogues (the update_translations target runs it).
#
# Without QUENDREL_PO_TRANSLATIONS none of these tools is needed: there are no
# languages, and each file is built in English only, as its template has it.
set(QUENDREL_LANGUAGES)
if(QUENDREL_PO_TRANSLATIONS)
  find_program(QUENDREL_MSGFMT msgfmt REQUIRED)
  find_program(QUENDREL_MSGGREP msggrep REQUIRED)
  find_program(QUENDREL_PO4A po4a REQUIRED)
  # AppStream's rules for what of the metadata is translated (Debian package appstream).
  find_file(QUENDREL_METAINFO_ITS metainfo.its PATHS /usr/share/gettext/its NO_DEFAULT_PATH REQUIRED)

  file(GLOB _quendrel_po_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
  foreach(_po IN LISTS _quendrel_po_files)
    get_filename_component(_lang ${_po} NAME_WE)
    list(APPEND QUENDREL_LANGUAGES ${_lang})
  endforeach()
  list(SORT QUENDREL_LANGUAGES)
endif()
# The same, as words: for po4a's configuration and the tests' environment.
list(JOIN QUENDREL_LANGUAGES " " QUENDREL_LANGUAGE_WORDS)

# msgfmt merges every language at once from a folder that holds the .po files
# and a LINGUAS file naming them: the build's copy of po/, made anew whenever a
# .po file changes (configure_file reruns CMake then).
set(QUENDREL_PO_DIR ${CMAKE_BINARY_DIR}/po)
if(NOT QUENDREL_PO_TRANSLATIONS)
  # No copy is kept from a build with the translations: once they are on
  # again, the copies are made anew, newer than the English files, so those
  # are translated again.
  file(REMOVE_RECURSE ${QUENDREL_PO_DIR})
endif()
set(QUENDREL_PO_FILES)
foreach(_lang IN LISTS QUENDREL_LANGUAGES)
  configure_file(${PROJECT_SOURCE_DIR}/po/${_lang}.po ${QUENDREL_PO_DIR}/${_lang}.po COPYONLY)
  list(APPEND QUENDREL_PO_FILES ${QUENDREL_PO_DIR}/${_lang}.po)
endforeach()
if(QUENDREL_PO_TRANSLATIONS)
  string(REPLACE ";" "\n" _linguas "${QUENDREL_LANGUAGES}")
  file(CONFIGURE OUTPUT ${QUENDREL_PO_DIR}/LINGUAS CONTENT "${_linguas}\n")
endif()

# The keys translated in desktop entries and file-manager actions: the
# desktop entry's Name, GenericName, Comment and Keywords, and the actions'
# Tooltip (msgfmt forgets its own default keys once one is named).
# scripts/update-po.sh extracts the same.
set(_quendrel_desktop_keywords --keyword=Name --keyword=GenericName --keyword=Comment --keyword=Keywords --keyword=Tooltip)

# quendrel_translate_desktop(TEMPLATE OUTPUT): OUTPUT is the desktop entry or
# action TEMPLATE with a Key[LANG]= line after each translated key.
function(quendrel_translate_desktop template output)
  if(NOT QUENDREL_PO_TRANSLATIONS)
    configure_file(${template} ${output} COPYONLY)
    return()
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${QUENDREL_MSGFMT} --desktop ${_quendrel_desktop_keywords}
            --template=${template} -d ${QUENDREL_PO_DIR} -o ${output}
    DEPENDS ${template} ${QUENDREL_PO_FILES} ${QUENDREL_PO_DIR}/LINGUAS
    COMMENT "Translating ${output}"
    VERBATIM)
endfunction()

# quendrel_translate_metainfo(TEMPLATE OUTPUT): OUTPUT is the AppStream
# metadata TEMPLATE with an xml:lang copy of each translated element.
function(quendrel_translate_metainfo template output)
  if(NOT QUENDREL_PO_TRANSLATIONS)
    configure_file(${template} ${output} COPYONLY)
    return()
  endif()
  get_filename_component(_its_dir ${QUENDREL_METAINFO_ITS} DIRECTORY)
  get_filename_component(_data_dir ${_its_dir} DIRECTORY)
  # msgfmt finds the rules through the locating rules beside them.
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E env GETTEXTDATADIRS=${_data_dir}
            ${QUENDREL_MSGFMT} --xml --template=${template} -d ${QUENDREL_PO_DIR} -o ${output}
    DEPENDS ${template} ${QUENDREL_PO_FILES} ${QUENDREL_PO_DIR}/LINGUAS
    COMMENT "Translating ${output}"
    VERBATIM)
endfunction()

# Every catalogue of po/ is complete, checked as it is built: a text left
# untranslated or fuzzy would show in English among the language's own.
if(QUENDREL_PO_FILES)
  add_custom_command(OUTPUT ${QUENDREL_PO_DIR}/complete.stamp
    COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/check-catalogues.sh po ${QUENDREL_PO_FILES}
    COMMAND ${CMAKE_COMMAND} -E touch ${QUENDREL_PO_DIR}/complete.stamp
    DEPENDS ${QUENDREL_PO_FILES} ${PROJECT_SOURCE_DIR}/scripts/check-catalogues.sh
    COMMENT "Checking that the catalogues of po/ are complete"
    VERBATIM)
  add_custom_target(quendrel_po_catalogues_complete ALL DEPENDS ${QUENDREL_PO_DIR}/complete.stamp)
endif()

# The template and catalogues anew from the sources.
if(QUENDREL_PO_TRANSLATIONS)
  add_custom_target(update_po
    COMMAND ${CMAKE_COMMAND} -E env QUENDREL_METAINFO_ITS=${QUENDREL_METAINFO_ITS}
            sh ${PROJECT_SOURCE_DIR}/scripts/update-po.sh
    COMMENT "Updating po/ from the sources"
    VERBATIM)
endif()
