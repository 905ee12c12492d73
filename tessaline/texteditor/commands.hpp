// Every editor command, with the motions and transpositions that some of them take.
#pragma once

#include "tessaline/texteditor/edit_commands.hpp"
#include "tessaline/texteditor/input_method_commands.hpp"
#include "tessaline/texteditor/motion_commands.hpp"
#include "tessaline/texteditor/search_commands.hpp"
#include "tessaline/viewers/caret_edits.hpp"
