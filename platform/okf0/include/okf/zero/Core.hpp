// Everything of the framework's core and metamodel; each header stands on its own, so the order
// below is only alphabetical.
#pragma once

#include "okf/zero/Builder.hpp"
#include "okf/zero/Collections.hpp"
#include "okf/zero/ElementImpl.hpp"
#include "okf/zero/Fwd.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/AbstractMetaPackage.hpp"
#include "okf/zero/meta/Invoker.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"
#include "okf/zero/query/Query.hpp"
