# The game's videos, drawn from their shots under content/video (templates of the game's puppets and
# pictures) by brakk-videogen on the virtual clock and encoded with ffmpeg, with one of the game's tunes
# as the sound track, into the generated content folder (build/<preset>/content/video/<name>.mp4).

set(brakk_video_encode ${PROJECT_SOURCE_DIR}/tools/videogen/encode.sh)
# shot, file name the video screen plays, tune, seconds
set(brakk_videos
    "intro|Brakk_Intro.mp4|music/house_normal|11.5"
    "outro|Brakk_Outro.mp4|music/title|11.5")
set(brakk_video_outputs)
foreach(video ${brakk_videos})
  string(REPLACE "|" ";" parts "${video}")
  list(GET parts 0 shot)
  list(GET parts 1 file)
  list(GET parts 2 tune)
  list(GET parts 3 seconds)
  set(sound ${CMAKE_BINARY_DIR}/content/audio/${tune}.ogg)
  set(output ${CMAKE_BINARY_DIR}/content/video/${file})
  file(GLOB_RECURSE cast CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/cast/*)
  add_custom_command(
    OUTPUT ${output}
    COMMAND sh ${brakk_video_encode} $<TARGET_FILE:brakk-videogen> ${PROJECT_SOURCE_DIR}/content video/${shot}.yaml
            ${sound} ${seconds} ${output}
    DEPENDS brakk-videogen ${PROJECT_SOURCE_DIR}/content/video/${shot}.yaml ${sound} ${brakk_video_encode}
            ${PROJECT_SOURCE_DIR}/content/maps/house/lir.svg ${PROJECT_SOURCE_DIR}/content/props/sofa.svg ${cast}
    COMMENT "Making video/${file}"
    VERBATIM)
  list(APPEND brakk_video_outputs ${output})
endforeach()
add_custom_target(brakk_videos ALL DEPENDS ${brakk_video_outputs})
