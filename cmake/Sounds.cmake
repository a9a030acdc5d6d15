# The game's sounds, made from their sources under content/audio into the generated content folder
# (build/<preset>/content/audio/<folder>/<name>.ogg). Each sound is a build step of its own, so the build runs
# them in parallel and makes a sound again only when its source or the generator changes.
#
#   music/     loops: the title tune and each series' tunes (ABC scores)
#   jingles/   played once: each series' jingles (ABC scores)
#   sfx/       effects and applause, played once (recipes, or ABC snippets through the sound font)
#   ambience/  loops laid under a level (recipes)

find_program(BRAKK_ABC2MIDI abc2midi)
find_program(BRAKK_FLUIDSYNTH fluidsynth)
find_program(BRAKK_SOX sox)
find_program(BRAKK_SOXI soxi)
find_program(BRAKK_FFMPEG ffmpeg)
find_file(BRAKK_SOUNDFONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 NO_DEFAULT_PATH)
foreach(tool BRAKK_ABC2MIDI BRAKK_FLUIDSYNTH BRAKK_SOX BRAKK_SOXI BRAKK_FFMPEG BRAKK_SOUNDFONT)
  if(NOT ${tool})
    message(FATAL_ERROR "The game's sounds need abc2midi, fluidsynth, the TimGM6mb sound font, sox and ffmpeg "
                        "(see packages.txt); ${tool} was not found.")
  endif()
endforeach()

set(brakk_soundgen ${PROJECT_SOURCE_DIR}/tools/soundgen/soundgen.sh)
set(brakk_sound_outputs)
set(brakk_sound_names)
foreach(folder music jingles sfx ambience)
  file(GLOB sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/content/audio/${folder}/*.abc
       ${PROJECT_SOURCE_DIR}/content/audio/${folder}/*.sh)
  # Shared parts of the recipes (*.inc), read by the recipes that name them.
  file(GLOB shared_parts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/audio/${folder}/*.inc)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    # The game finds a sound by its name alone, so a name may be used only once in all folders.
    if(name IN_LIST brakk_sound_names)
      message(FATAL_ERROR "${source}: another sound is already called '${name}'")
    endif()
    list(APPEND brakk_sound_names ${name})
    set(shared)
    if(source MATCHES "\\.sh$")
      file(READ ${source} recipe)
      # Read again when the recipe changes, so that a part it starts to use is seen.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
      foreach(part ${shared_parts})
        get_filename_component(part_name ${part} NAME)
        string(FIND "${recipe}" "${part_name}" found)
        if(found GREATER -1)
          list(APPEND shared ${part})
        endif()
      endforeach()
    endif()
    set(output ${CMAKE_BINARY_DIR}/content/audio/${folder}/${name}.ogg)
    add_custom_command(
      OUTPUT ${output}
      COMMAND sh ${brakk_soundgen} ${folder} ${source} ${output} ${BRAKK_SOUNDFONT}
      DEPENDS ${source} ${shared} ${brakk_soundgen}
      COMMENT "Making audio/${folder}/${name}.ogg"
      VERBATIM)
    list(APPEND brakk_sound_outputs ${output})
  endforeach()
endforeach()
add_custom_target(brakk_sounds ALL DEPENDS ${brakk_sound_outputs})
