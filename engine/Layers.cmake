# The engine's folders and the folders each one may use, bottom to top. The build links
# each folder's library only to the ones listed here, and the layer test refuses an
# include that reaches anything else, so the direction is written down once.
#
#   ground:   platform, time, scene    the object model and the OS facades
#   data:     data                     files into objects; knows the scene, not the systems
#   systems:  storage tween spline physics nav anim input render ui camera window audio
#   top:      runtime                  owns every system and calls them in frame order
#
# Among the systems an arrow runs one way only: ui draws through render's lists and
# projects through its camera and reads input; the camera rig drives render's camera
# from anim's states; the window feeds input.
set(HH_ENGINE_FOLDERS platform time scene data storage tween spline physics nav anim input render ui camera window audio runtime)

set(HH_ENGINE_USES_platform "")
set(HH_ENGINE_USES_time "")
set(HH_ENGINE_USES_scene platform time)
set(HH_ENGINE_USES_data scene)
set(HH_ENGINE_USES_storage data)
set(HH_ENGINE_USES_tween data)
set(HH_ENGINE_USES_spline data)
set(HH_ENGINE_USES_physics data)
set(HH_ENGINE_USES_nav data)
set(HH_ENGINE_USES_anim data)
set(HH_ENGINE_USES_input data)
set(HH_ENGINE_USES_render data)
set(HH_ENGINE_USES_ui input render)
set(HH_ENGINE_USES_camera render anim)
set(HH_ENGINE_USES_window input)
set(HH_ENGINE_USES_audio data)
set(HH_ENGINE_USES_runtime storage tween spline physics nav anim input render ui camera window audio)
