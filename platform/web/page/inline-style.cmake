# cmake -DPAGE=index.html -DSTYLE=tovik.css -DSCRIPT=tovik.js -DCODE=tovik.wasm -DOUT=site/index.html
# -P inline-style.cmake: the page with its style sheet written into it, so that the first frame
# waits for no further request, and the program's sizes, against which its progress is shown.
file(READ ${PAGE} page)
file(READ ${STYLE} style)
set(link "<link rel=\"stylesheet\" href=\"tovik.css\">")
string(FIND "${page}" "${link}" at)
if(at LESS 0)
  message(FATAL_ERROR "${PAGE} has no ${link} to put the style in place of")
endif()
string(REPLACE "${link}" "<style>\n${style}</style>" page "${page}")
file(SIZE ${SCRIPT} TOVIK_SCRIPT_BYTES)
file(SIZE ${CODE} TOVIK_WASM_BYTES)
string(CONFIGURE "${page}" page @ONLY)
file(WRITE ${OUT} "${page}")
