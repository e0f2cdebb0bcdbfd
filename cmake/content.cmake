# The content build. tolv-content finds out by itself what has changed, so it simply runs with every build.
# The generated levels of the mini games come from their rules, which are plain code of the game; made on every
# build, they are made with the optimiser on (1.7 s without it, 0.2 s with it).
set(tolv_level_makers ${PROJECT_SOURCE_DIR}/src/minigames/block_placing/tile_region.cpp
                      ${PROJECT_SOURCE_DIR}/src/minigames/block_placing/hexa_levels.cpp
                      ${PROJECT_SOURCE_DIR}/src/minigames/slide_path/path_board.cpp
                      ${PROJECT_SOURCE_DIR}/src/minigames/slide_path/slide_levels.cpp)
tolv_program(tolv-content SOURCES ${PROJECT_SOURCE_DIR}/tools/content/main.cpp ${tolv_level_makers}
             USES content LINKS CLI11::CLI11)
set_source_files_properties(${tolv_level_makers} PROPERTIES COMPILE_OPTIONS -O2)

# The content is the same on every machine: a cross build may make it with this machine's own tolv-content.
set(TOLV_CONTENT_TOOL "" CACHE FILEPATH "A tolv-content that runs here, for a cross build")
if(TOLV_CONTENT_TOOL)
  set(tolv_content ${TOLV_CONTENT_TOOL})
else()
  set(tolv_content ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:tolv-content>)
endif()

add_custom_target(packs ALL
                  COMMAND ${tolv_content} pack
                          ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}
                          --sound-tool ${PROJECT_SOURCE_DIR}/tools/content/render-sound
                  COMMENT "Checking the content packs"
                  VERBATIM)

add_custom_target(contact-sheets
                  COMMAND ${tolv_content} sheets
                          ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/contact-sheets
                  COMMENT "Drawing contact sheets"
                  USES_TERMINAL VERBATIM)
