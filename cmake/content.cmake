# The content build. tolv-content finds out by itself what has changed, so it simply runs with every build.
# The generated levels of the mini games come from their rules, which are plain code of the game.
tolv_program(tolv-content SOURCES ${PROJECT_SOURCE_DIR}/tools/content/main.cpp
             ${PROJECT_SOURCE_DIR}/src/minigames/block_placing/tile_region.cpp
             ${PROJECT_SOURCE_DIR}/src/minigames/block_placing/hexa_levels.cpp
             USES content LINKS CLI11::CLI11)

add_custom_target(packs ALL
                  COMMAND tolv-content pack ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}
                          --sound-tool ${PROJECT_SOURCE_DIR}/tools/content/render-sound
                  COMMENT "Checking the content packs"
                  VERBATIM)

add_custom_target(contact-sheets
                  COMMAND tolv-content sheets ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/contact-sheets
                  COMMENT "Drawing contact sheets"
                  USES_TERMINAL VERBATIM)
