# Helpers that place a program, its menu entry and the typing sound, for app/ and tests/ alike.
# Included before any add_subdirectory, so no directory's order matters; the sound itself is
# made by assets/.
include(GNUInstallDirs)

# The programs and the sound they look for beside themselves live in a folder of their own, so
# that no data file lands in the binary folder; the binary folder holds links to the programs.
# The programs find their folder through /proc/self/exe, which names the link's target.
set(NAMESCORE_INSTALL_PROGRAMDIR "lib/namescore")

# The programs look for the sound beside themselves under exactly this name.
set(NAMESCORE_TYPING_SOUND_NAME "打字声.mp3")
set(NAMESCORE_TYPING_SOUND "${PROJECT_BINARY_DIR}/assets/${NAMESCORE_TYPING_SOUND_NAME}")
set_property(GLOBAL PROPERTY NAMESCORE_TYPING_SOUND "${NAMESCORE_TYPING_SOUND}")
set_property(GLOBAL PROPERTY NAMESCORE_TYPING_SOUND_NAME "${NAMESCORE_TYPING_SOUND_NAME}")

# namescore_add_typing_sound(<target> [DESTINATION <dir>] [NO_INSTALL])
#
# Puts the typing sound beside the program <target>: in the build tree, and in the install tree
# under DESTINATION (default: the programs' folder). The copy in the build tree is arranged once
# the whole project is configured, so it lands where the target's final RUNTIME_OUTPUT_DIRECTORY
# says, whether that is set before or after this call.
function(namescore_add_typing_sound target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_INSTALL" "DESTINATION" "")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "namescore_add_typing_sound: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT TARGET ${target})
        message(FATAL_ERROR "namescore_add_typing_sound: ${target} is not a target")
    endif()
    get_property(sound GLOBAL PROPERTY NAMESCORE_TYPING_SOUND)

    if(NOT arg_NO_INSTALL)
        if(NOT arg_DESTINATION)
            set(arg_DESTINATION "${NAMESCORE_INSTALL_PROGRAMDIR}")
        endif()
        # Several programs share one folder; one rule per folder is enough.
        get_property(installed GLOBAL PROPERTY NAMESCORE_TYPING_SOUND_INSTALLED)
        if(NOT arg_DESTINATION IN_LIST installed)
            install(FILES "${sound}" DESTINATION "${arg_DESTINATION}")
            set_property(GLOBAL APPEND PROPERTY NAMESCORE_TYPING_SOUND_INSTALLED "${arg_DESTINATION}")
        endif()
    endif()

    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _namescore_copy_typing_sound [[${target}]])")
endfunction()

function(_namescore_copy_typing_sound target)
    get_property(sound GLOBAL PROPERTY NAMESCORE_TYPING_SOUND)
    get_property(name GLOBAL PROPERTY NAMESCORE_TYPING_SOUND_NAME)
    get_property(multiConfig GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    get_target_property(binaryDir ${target} BINARY_DIR)
    get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT dir)
        set(dir "${binaryDir}")
    elseif(NOT IS_ABSOLUTE "${dir}")
        set(dir "${binaryDir}/${dir}")
    endif()

    if(multiConfig OR dir MATCHES "\\$<")
        # The folder is known only at build time; copy when the program is linked.
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${sound}"
                    "$<TARGET_FILE_DIR:${target}>/${name}"
            VERBATIM)
        add_dependencies(${target} namescore_typing_sound)
        return()
    endif()

    # One copying rule per folder: programs that share a folder are linked in parallel and must
    # not write the same file at the same time.
    string(SHA1 key "${dir}")
    string(SUBSTRING "${key}" 0 12 key)
    set(copyTarget namescore_typing_sound_${key})
    if(NOT TARGET ${copyTarget})
        add_custom_command(
            OUTPUT "${dir}/${name}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
            COMMAND "${CMAKE_COMMAND}" -E copy "${sound}" "${dir}/${name}"
            DEPENDS "${sound}"
            COMMENT "Placing the typing sound in ${dir}"
            VERBATIM)
        add_custom_target(${copyTarget} DEPENDS "${dir}/${name}")
        add_dependencies(${copyTarget} namescore_typing_sound)
    endif()
    add_dependencies(${target} ${copyTarget})
endfunction()

# namescore_install_program(<target>): installs the program into the programs' folder and a
# relative link to it into the binary folder, so the installed tree can be moved as a whole.
function(namescore_install_program target)
    install(TARGETS ${target} RUNTIME DESTINATION "${NAMESCORE_INSTALL_PROGRAMDIR}")
    set(link "${namescore_BINARY_DIR}/assets/links/${target}")
    file(RELATIVE_PATH target_path "/${CMAKE_INSTALL_BINDIR}"
        "/${NAMESCORE_INSTALL_PROGRAMDIR}/${target}")
    file(MAKE_DIRECTORY "${namescore_BINARY_DIR}/assets/links")
    file(CREATE_LINK "${target_path}" "${link}" SYMBOLIC)
    install(FILES "${link}" DESTINATION "${CMAKE_INSTALL_BINDIR}")
endfunction()

# namescore_add_desktop_entry(<program>): a menu entry that starts the installed program, named
# as its window is titled. The title is read from the program's build settings at build time
# (namescore-settings), so it is written in one place only.
function(namescore_add_desktop_entry program)
    set(template "${PROJECT_SOURCE_DIR}/assets/desktop/namescore.desktop.in")
    set(entry "${namescore_BINARY_DIR}/assets/desktop/${program}.desktop")
    add_custom_command(OUTPUT "${entry}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${namescore_BINARY_DIR}/assets/desktop"
        COMMAND namescore-settings --desktop-entry ${program} "${template}" "${entry}"
        DEPENDS namescore-settings "${template}"
        COMMENT "Writing the menu entry of ${program}"
        VERBATIM)
    add_custom_target(${program}_desktop_entry ALL DEPENDS "${entry}")
    install(FILES "${entry}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
endfunction()
