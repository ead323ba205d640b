#include "nexo/factory/Wrappable.hpp"

namespace nexo::factory::full {

Wrappable::~Wrappable() {
    basic::BindingRegistry::instance().retract(this);
}

}  // namespace nexo::factory::full
