# dorva_include_root(TARGET FOLDER): TARGET, and whatever links it, includes
# from the source folder FOLDER as "FOLDER/name.h". The root is a folder of
# the build tree that holds one symbolic link, to FOLDER alone, so a target
# reaches exactly the folders of the libraries it links: common/ cannot
# include a ui/ or logger/ header, ui/ cannot include common/ or logger/, and
# platform/ none of them; a library of platform/ reaches only its own folder
# of platform/ and those of the libraries it links (platform/core/ cannot
# include platform/print/ or platform/net/). No target has the whole source
# tree as a root.

function(dorva_include_root target folder)
  string(REPLACE "/" "_" root_name ${folder})
  set(root ${PROJECT_BINARY_DIR}/include_roots/${root_name})
  get_filename_component(link_folder ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_folder})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
