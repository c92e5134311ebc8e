// The tests count what a process holds as the validator does.
#pragma once

#include "host/resource_counts.h"

using host::CountResources;
using host::ResourceCounts;
