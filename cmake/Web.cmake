# The browser build, configured by scripts/web with Debian's emscripten: the game as one
# WebAssembly module with its JavaScript loader, our own page, and the assets it downloads.
# SQLite, libcurl and SDL have no browser build here; the web back end (src/web) answers their
# contracts and holds the page's entry point, and the header-only JSON, fmt and stb come from the Debian packages, found after
# emscripten's own headers so that glibc's never shadow them.

# Every compile and the link get the same flags: WebAssembly's own exceptions (emscripten's
# -fexceptions sends each call that may throw past a destructor out through JavaScript and back),
# and link-time optimisation, which inlines across the game's files and takes about a fifth off
# a level frame's logic for a link of about a minute. Both must reach the link, which
# add_compile_options does not.
set(web_common_flags -fwasm-exceptions -flto -Wno-deprecated-experimental-coroutine)
add_compile_options(${web_common_flags} "SHELL:-idirafter /usr/include")
add_compile_definitions(ASHFRONT_GLES FMT_HEADER_ONLY ASHFRONT_VERSION="${PROJECT_VERSION}"
  ASHFRONT_SOURCE_ASSETS="/assets")

# The UI's typeface, shipped in the first asset pack: where fonts-dejavu-core puts it.
set(ASHFRONT_TYPEFACE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

# Whole folders: everything but native/, desktop/ and main/, which only the desktop build has.
set(web_sources)
foreach(dir IN ITEMS platform model progress content level frontend shell promo kits host app input render web)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
  list(APPEND web_sources ${found})
endforeach()

add_executable(ashfront ${web_sources})
target_include_directories(ashfront PRIVATE "${CMAKE_SOURCE_DIR}/src")
set_target_properties(ashfront PROPERTIES SUFFIX ".js")
target_link_options(ashfront PRIVATE ${web_common_flags}
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=_main,_ashfront_automation,_ashfront_pack_downloading,_ashfront_pack_landed,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS")

# The assets and the typeface are not linked in: the site builder packs them (the first frame's,
# the menu's, each story's), and the page writes each pack into the file system as it lands.
file(WRITE "${CMAKE_BINARY_DIR}/pack-sources.json"
  "{\"assets\": \"${CMAKE_SOURCE_DIR}/assets\", \"typeface\": \"${ASHFRONT_TYPEFACE}\"}\n")

# The page and its pieces beside the game: scripts/web makes the site to serve from them
# (tools/site/build_site.py).
file(GLOB page_icons RELATIVE "${CMAKE_SOURCE_DIR}/src/web/page" CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/web/page/icons/*.png")
foreach(page_file IN ITEMS index.html page.js page.css sw.js ashfront.webmanifest ${page_icons})
  configure_file("${CMAKE_SOURCE_DIR}/src/web/page/${page_file}" "${CMAKE_BINARY_DIR}/${page_file}" COPYONLY)
endforeach()
