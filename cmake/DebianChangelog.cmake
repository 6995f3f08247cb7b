# The Debian changelog (changelog.Debian.gz), written from the release notes
# of the AppStream metainfo: an entry for each release, newest first, dated
# as the release and listing its notes. The metainfo is the one record of
# what each version brought, so both tell the same story; its newest release
# must be the project's version, or the configuration stops.
#
# yirl_debian_changelog(METAINFO REVISION MAINTAINER OUTPUT) writes OUTPUT
# (plain text; the caller compresses it).
function(yirl_debian_changelog metainfo revision maintainer output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo})
  file(READ ${metainfo} xml)
  # A semicolon in the notes would split the list of matches: kept out of
  # the way as a unit separator until the text is written.
  string(ASCII 31 semicolon)
  string(REPLACE ";" "${semicolon}" xml "${xml}")
  string(REGEX MATCHALL "<release version=\"[^\"]+\" date=\"[^\"]+\"|<li>[^<]*</li>|</release>" tokens "${xml}")

  # The Debian release the package is built on, whose libraries it depends on.
  set(distribution unstable)
  if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release codename REGEX "^VERSION_CODENAME=[a-z]+$")
    if(codename)
      string(REPLACE "VERSION_CODENAME=" "" distribution "${codename}")
    endif()
  endif()

  set(text "")
  set(newest "")
  set(in_release FALSE)
  foreach(token IN LISTS tokens)
    if(token MATCHES "^<release version=\"([^\"]+)\" date=\"([^\"]+)\"")
      set(version ${CMAKE_MATCH_1})
      if(NOT newest)
        set(newest ${version})
      endif()
      # RFC 5322 dates, with the day's name, as the changelog format wants.
      execute_process(COMMAND date -u -R -d ${CMAKE_MATCH_2} OUTPUT_VARIABLE date
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      string(APPEND text "yirl (${version}-${revision}) ${distribution}; urgency=medium\n\n")
      set(in_release TRUE)
    elseif(token STREQUAL "</release>")
      string(APPEND text "\n -- ${maintainer}  ${date}\n\n")
      set(in_release FALSE)
    elseif(in_release AND token MATCHES "^<li>(.*)</li>$")
      _yirl_changelog_item("${CMAKE_MATCH_1}" item)
      string(APPEND text "${item}")
    endif()
  endforeach()

  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${metainfo}: the newest release is \"${newest}\", the project's version ${PROJECT_VERSION}: "
      "add the release notes of ${PROJECT_VERSION} there, newest first")
  endif()
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(STRIP "${text}" text)
  file(WRITE ${output} "${text}\n")
endfunction()

# One note as a changelog item: "  * " and the words, wrapped before the
# 80th column, continued four spaces in. XML's entities are read back
# (their semicolons stand as the unit separator here).
function(_yirl_changelog_item note output)
  string(ASCII 31 semicolon)
  string(REPLACE "&lt${semicolon}" "<" note "${note}")
  string(REPLACE "&gt${semicolon}" ">" note "${note}")
  string(REPLACE "&quot${semicolon}" "\"" note "${note}")
  string(REPLACE "&apos${semicolon}" "'" note "${note}")
  string(REPLACE "&amp${semicolon}" "&" note "${note}")
  string(STRIP "${note}" note)
  string(REGEX REPLACE "[ \t\n]+" ";" words "${note}")
  set(item "")
  set(line "  *")
  set(words_on_line 0)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 79 AND words_on_line GREATER 0)
      string(APPEND item "${line}\n")
      set(line "   ")
      set(words_on_line 0)
    endif()
    string(APPEND line " ${word}")
    math(EXPR words_on_line "${words_on_line} + 1")
  endforeach()
  set(${output} "${item}${line}\n" PARENT_SCOPE)
endfunction()
