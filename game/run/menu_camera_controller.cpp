#include "game/run/menu_camera_controller.h"
