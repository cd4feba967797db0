# Copies a help page into the site with a viewport for phones, which lays it out at the phone's
# width instead of 980 pixels; the desktop's help viewer reads the same page without it.
# Usage: cmake -DIN=help/kgwr13.hlp -DOUT=site/kgwr13.html -P helppage.cmake
file(READ ${IN} text)
set(charset "<meta charset=\"utf-8\">")
string(FIND "${text}" "${charset}" at)
if(at LESS 0)
  message(FATAL_ERROR "${IN}: no ${charset} to put the viewport after")
endif()
string(REPLACE "${charset}" "${charset}\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">" text "${text}")
file(WRITE ${OUT} "${text}")
