// The plug-in's shared action-area table, for the plug-in's own code.
#pragma once

#include "host/crew_plugin.h"

ActionAreaTable& PluginActionTable();
