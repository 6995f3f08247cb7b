# The Debian changelog written from a metainfo's release notes, over a
# small metainfo: run as cmake -DPROJECT_VERSION=... -DWORK=folder -P.
# The description's list is no release's; notes with entities, a semicolon
# and one too long for a line, whose first line is 79 columns wide; the
# release dates get their weekdays.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/DebianChangelog.cmake)

file(WRITE ${WORK}/metainfo.xml [=[
<component type="desktop-application">
  <description>
    <ul><li>Not a release note</li></ul>
  </description>
  <releases>
    <release version="2.0" date="2027-01-04">
      <description>
        <p>Second:</p>
        <ul>
          <li>Maps &amp; bots; both kept</li>
          <li>A note long enough that it cannot stand on one line of the changelog, so it wraps at a word</li>
        </ul>
      </description>
    </release>
    <release version="1.0" date="2026-12-22">
      <description><ul><li>First &lt;release&gt;</li></ul></description>
    </release>
  </releases>
</component>
]=])

yirl_debian_changelog(${WORK}/metainfo.xml 3 "Someone <no-mailbox@example.invalid>" ${WORK}/changelog)
file(READ ${WORK}/changelog written)
string(REGEX REPLACE "\\) [a-z]+; urgency" ") DIST; urgency" written "${written}")
set(expected [=[
yirl (2.0-3) DIST; urgency=medium

  * Maps & bots; both kept
  * A note long enough that it cannot stand on one line of the changelog, so it
    wraps at a word

 -- Someone <no-mailbox@example.invalid>  Mon, 04 Jan 2027 00:00:00 +0000

yirl (1.0-3) DIST; urgency=medium

  * First <release>

 -- Someone <no-mailbox@example.invalid>  Tue, 22 Dec 2026 00:00:00 +0000
]=])
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "The changelog reads:\n${written}\nexpected:\n${expected}")
endif()
