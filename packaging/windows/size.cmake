# The size the installed files take, in KiB, for the entry among the installed programs:
#   cmake -DPROGRAM=exe -DFILES="a|b" -DOUTPUT=size.nsh -P size.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(total 0)
foreach(file ${PROGRAM} ${FILES})
  file(SIZE ${file} size)
  math(EXPR total "${total} + ${size}")
endforeach()
math(EXPR kib "(${total} + 1023) / 1024")
file(WRITE ${OUTPUT} "!define SIZE_KB ${kib}\n")
