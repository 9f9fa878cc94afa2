#pragma once

// The help window: a fixed reference sheet with no code of its own.

#include "forms.h"

extern const FormDefinition kForm3Definition;

// Builds a new help window from its definition.
Form *BuildForm3();
