// The demo classes: what each class description defines, and the bodies of its methods.
#include "DemoSupport.hpp"

#include "kx/HostError.hpp"
#include "kx/Objects.hpp"
#include "nexo/Nx.hpp"
#include "nexo/factory/BindingRegistry.hpp"
#include "nexo/factory/Strings.hpp"
#include "nexo/factory/impl/Invoker.hpp"
#include "nexo/factory/impl/NativeSlots.hpp"
#include "nexo/factory/impl/PropertyImpl.hpp"

#include <memory>
#include <stdexcept>

namespace demo {

namespace {

using nexo::NXOClass;
using nexo::factory::NexoMethod;
using nexo::factory::impl::GetterAdapter;
using nexo::factory::impl::Invoker;
using nexo::factory::impl::PropertyGetter;
using nexo::factory::impl::PropertyImpl;
using nexo::factory::impl::PropertySetter;
using nexo::factory::impl::SetterAdapter;
using nexo::factory::impl::writeNativeResult;
using nexo::internal::makeInterned;

using Body = void (*)(int* nOut, kxArray** result, int nIn, kxArray** in);

/// One method object per method, its body a plain function.
class Method : public NexoMethod {
public:
    Method(char const* name, std::uint32_t attributes, Body body)
        : NexoMethod(name, attributes, ""), m_body(body) {}
    // For instance methods in[0] is the receiver and the arguments start at in[1]. Constructors
    // and methods registered without a receiver see their first argument in in[0].
    void invoke(int* nOut, kxArray** result, int nIn, kxArray** in) override {
        m_body(nOut, result, nIn, in);
    }

private:
    Body m_body;
};

// Builds the method's signature before the class sees the method, so a bad type string never
// leaves a half-described method in the class. The optional count comes second because it is
// checked against the inputs: "list" passes three inputs and 3, which allows calls with none.
void addMethod(NXOClass* cls, char const* name, std::uint32_t attributes, Body body,
               char const* inputNames, char const* output,
               std::initializer_list<char const*> inputs, int optional = 0) {
    auto* method = new Method(name, attributes, body);
    try {
        Invoker::createSignature(inputNames, output, inputs, method->signature());
        method->signature().setOptionalCount(optional);
    } catch (...) {
        delete method;
        throw;
    }
    // This stands outside the try block: once the method is handed to the class, this function
    // must no longer delete it.
    cls->addMethod(method);
}

/// Adds a property over the adapters, which stay ours until the property object holds them: an
/// allocation that fails on the way (the setter's, the property's) leaves nothing behind.
void addProperty(NXOClass* cls, char const* name, std::unique_ptr<PropertyGetter> getter,
                 std::unique_ptr<PropertySetter> setter = nullptr) {
    // The raw pointers are only lent here. The unique_ptrs let go after the constructor has
    // succeeded, which avoids both a leak and a double delete. Without a setter, get() yields null
    // and the property has a getter alone, as "label" does.
    auto* property = new PropertyImpl(name, "", 0, getter.get(), setter.get());
    getter.release();
    setter.release();
    cls->addProperty(property);
}

void giveString(int* nOut, kxArray** result, std::u16string const& text) {
    *nOut = 1;
    // A null result means that the caller wants no value; the output count is still reported, but
    // no string is created that nobody would destroy. The text is passed without its length, so it
    // ends at the first zero character.
    if (result != nullptr) {
        *result = kxCreateString_UTF16(text.c_str());
    }
}

// --- accessors -----------------------------------------------------------------------------

std::u16string getName(ThingHandle* self) {
    // The adapters pass a pointer to the handle, hence the two steps: first to the handle, then
    // through it to the thing.
    return (*self)->name;
}
void setName(ThingHandle* self, std::u16string const& name) {
    (*self)->name = name;
}
bool getFlag(ThingHandle* self) {
    return (*self)->flag;
}
void setFlag(ThingHandle* self, bool flag) {
    (*self)->flag = flag;
}

// --- bodies --------------------------------------------------------------------------------

void describeBase(int* nOut, kxArray** result, int, kxArray** in) {
    ThingHandle self = receiver(in[0], BASE);
    giveString(nOut, result, u"Base:" + self->name);
}

// Registered under the same name as describeBase; the prefix in the result tells which of the two
// bodies ran.
void describeGadget(int* nOut, kxArray** result, int, kxArray** in) {
    ThingHandle self = receiver(in[0], GADGET);
    giveString(nOut, result, u"Gadget:" + self->name);
}

// The local handle drops its reference on return, so the extra one taken at the end keeps the
// thing alive for the host's object. Taking it last matters: if reading the inputs or the
// announcement throws, no extra reference exists and the handle alone cleans up.
void constructThing(int*, kxArray** result, int nIn, kxArray** in) {
    ThingHandle made(new Thing());
    made->name = nexo::factory::extractString(in[0]);
    // The flag is optional. With one input the test on nIn stops the evaluation before in[1] is
    // read, and the flag is false.
    made->flag = nIn > 1 && nexo::factory::impl::nativeLogicalInput(in, 1);
    nexo::factory::basic::BindingRegistry::announceForConstructor(made.get(), makeInterned(THING),
                                                                  *result, true);
    made.addRef();
}

void constructGadget(int*, kxArray** result, int, kxArray**) {
    GadgetHandle made(new Gadget());
    nexo::factory::basic::BindingRegistry::announceForConstructor(made.get(), makeInterned(GADGET),
                                                                  *result, true);
    made.addRef();
}

// The native object is a plain Thing, but it is announced under OTHER, a class that declares no
// superclass. The native type alone therefore doesn't decide the host class.
void constructOther(int*, kxArray** result, int, kxArray**) {
    ThingHandle made(new Thing());
    nexo::factory::basic::BindingRegistry::announceForConstructor(made.get(), makeInterned(OTHER),
                                                                  *result, true);
    made.addRef();
}

void constructFailing(int*, kxArray**, int, kxArray**) {
    throw std::runtime_error("construction fails");
}

void count(int* nOut, kxArray** result, int, kxArray**) {
    *nOut = 1;
    if (result != nullptr) {
        // The cast selects the uint16 result that the signature declares. Counts wrap at 65536, so
        // 65537 live things would be reported as 1.
        writeNativeResult(result, static_cast<std::uint16_t>(Thing::liveCount()));
    }
}

// Joins all inputs into one text so that a single comparison covers every conversion. With "ab",
// the strings "x" and "y", true, an array of class ID 4 and "c", the result is "ab|x,y,|true|4|c".
// The receiver is resolved but adds nothing to the text.
void everything(int* nOut, kxArray** result, int, kxArray** in) {
    ThingHandle self = receiver(in[0]);
    std::u16string text = nexo::factory::extractString(in[1]) + u"|";
    for (std::u16string const& entry : toStrings(in[2])) {
        text += entry + u",";
    }
    text += nexo::factory::impl::nativeLogicalInput(in, 3) ? u"|true|" : u"|false|";
    // The remainder keeps the class ID to one digit, so an ID of 12 appears as 2.
    text += std::u16string(1, static_cast<char16_t>(u'0' + kxGetClassID(in[4]) % 10)) + u"|";
    text += nexo::factory::extractString(in[5]);
    giveString(nOut, result, text);
}

// Another thing and a colour: "same" or "other", then the colour's number.
void combine(int* nOut, kxArray** result, int, kxArray** in) {
    ThingHandle self = receiver(in[0]);
    // Compares the native addresses, so two things with equal names still count as "other".
    std::u16string text = receiver(in[1]).get() == self.get() ? u"same|" : u"other|";
    // Adding to the character '0' gives one digit, which holds for numbers 0 to 9. The same thing
    // with Green yields "same|2".
    text += std::u16string(1, static_cast<char16_t>(u'0' + toColor(in[2])));
    giveString(nOut, result, text);
}

void code(int* nOut, kxArray** result, int, kxArray** in) {
    ThingHandle self = receiver(in[0]);
    *nOut = 1;
    if (result != nullptr) {
        // The name's length is counted in UTF-16 units and reduced to 8 bits: a length of 300
        // comes out as 44.
        writeNativeResult(result, static_cast<std::uint8_t>(self->name.size()));
    }
}

void isFlagged(int* nOut, kxArray** result, int, kxArray** in) {
    ThingHandle self = receiver(in[0]);
    *nOut = 1;
    if (result != nullptr) {
        writeNativeResult(result, self->flag);
    }
}

// Setting the flag is the whole effect, and isFlagged or the "flag" property can observe it
// afterwards. The output count of 0 matches the "void" signature.
void touch(int* nOut, kxArray**, int, kxArray** in) {
    ThingHandle self = receiver(in[0]);
    self->flag = true;
    *nOut = 0;
}

void selfObject(int* nOut, kxArray** result, int, kxArray** in) {
    ThingHandle self = receiver(in[0]);
    *nOut = 1;
    // The name decides the class: "gadget", which makeGadget assigns, selects GADGET, and any
    // other name selects THING.
    if (result != nullptr) {
        *result = bindThing(self.get(), self->name == u"gadget" ? GADGET : THING);
    }
}

// The signature declares THING as output while the object is bound as GADGET, so the caller
// receives a subclass of the declared type.
void makeGadget(int* nOut, kxArray** result, int, kxArray**) {
    GadgetHandle made(new Gadget());
    made->name = u"gadget";
    *nOut = 1;
    if (result != nullptr) {
        *result = bindThing(made.get(), GADGET);
    }
}

// Passes a null pointer on purpose, with THING as the class for a result that has no object behind
// it.
void nothing(int* nOut, kxArray** result, int, kxArray**) {
    *nOut = 1;
    if (result != nullptr) {
        *result = bindThing(nullptr, THING);
    }
}

// A 1-by-N array of the things behind the inputs, its class fixed after filling.
void list(int* nOut, kxArray** result, int nIn, kxArray** in) {
    *nOut = 1;
    if (result == nullptr) {
        return;
    }
    // With no inputs there are no elements to derive a class from, so the empty array is given
    // THING explicitly.
    if (nIn == 0) {
        *result = nxCreateNEXOEmpty(makeInterned(THING));
        return;
    }
    // The array starts out under the general mixin class because the inputs may differ in class;
    // the final class can be settled only when every slot is filled.
    kxArray* array = nxCreateNEXOMatrix(1, static_cast<std::size_t>(nIn),
                                        makeInterned("korvane.mixin.Heterogeneous"));
    for (int i = 0; i < nIn; ++i) {
        ThingHandle thing = receiver(in[i], BASE);
        // Each thing is bound again under the class of its own input, so a gadget among the inputs
        // keeps its class in the list.
        kxArray* bound = bindThing(thing.get(), kxGetObjectClass(in[i]));
        nexo::NXOObject* object = nxGetArrayElement(bound, 0);
        nxSetArrayElement(array, static_cast<std::size_t>(i), object);
        // The order counts: the element is stored first, then the reference obtained for it is
        // dropped, and the temporary array goes last. Leaving out either of the last two steps
        // would leak once per input.
        object->release();
        kxDestroyArray(bound);
    }
    nxSetClassOfHeterogeneousArray(array);
    *result = array;
}

// --- class descriptions --------------------------------------------------------------------

using HandleInfo = CountedInfo<nexo::factory::HandleClassInfo<ThingHandle, false>>;

// Root of the demo hierarchy. It is abstract and registers no constructor, yet its "name" property
// and "describe" method are there for Thing and Gadget to inherit.
class BaseInfo : public HandleInfo {
public:
    using HandleInfo::HandleInfo;
    bool isAbstract() const override { return true; }
    void defineClass(NXOClass* cls) override {
        // Must come before the first signature that uses a string type. Each class with such
        // signatures calls it itself, so none relies on another having been defined earlier.
        nexo::factory::detail::initStringDataTypes();
        addProperty(cls, "name",
                    std::make_unique<GetterAdapter<ThingHandle, std::u16string>>(&getName),
                    std::make_unique<SetterAdapter<ThingHandle, std::u16string const&>>(&setName));
        addMethod(cls, "describe", 4, &describeBase, "", "NexoFactoryString scalar", {BASE});
        // Asked last, so a failure strikes when the class already holds a property and a method.
        // That is the harder case for whoever has to discard the partial definition and try again.
        if (definitionFails(BASE)) {
            throw std::runtime_error("definition fails once");
        }
    }
};

class ThingInfo : public HandleInfo {
public:
    using HandleInfo::HandleInfo;
    void defineClass(NXOClass* cls) override {
        cls->addSuperclass(makeInterned(BASE), 1, 0, 1);
        nexo::factory::detail::initStringDataTypes();
        // One of the two inputs is optional, so the constructor takes one or two arguments,
        // matching the nIn test in constructThing.
        addMethod(cls, "Thing", 0, &constructThing, "name opt_flag", THING,
                  {"NexoFactoryString scalar", "logical scalar"}, 1);
        addProperty(cls, "flag", std::make_unique<GetterAdapter<ThingHandle, bool>>(&getFlag),
                    std::make_unique<SetterAdapter<ThingHandle, bool>>(&setFlag));
        // Shares its getter with the inherited "name" property, so setting "name" changes "label"
        // as well.
        addProperty(cls, "label",
                    std::make_unique<GetterAdapter<ThingHandle, std::u16string>>(&getName));
        // A single null type means no inputs, not even a receiver, which is why the body never
        // touches its input array.
        addMethod(cls, "count", 0x208, &count, "", "uint16 scalar", {nullptr});
        addMethod(cls, "everything", 0, &everything, "", "NexoFactoryString scalar",
                  {THING, "NexoFactoryString scalar", "NexoFactoryString vector", "logical scalar",
                   "any", "char"});
        addMethod(cls, "combine", 0, &combine, "", "NexoFactoryString scalar",
                  {THING, THING, COLOR});
        addMethod(cls, "code", 4, &code, "", "uint8 scalar", {THING});
        addMethod(cls, "isFlagged", 4, &isFlagged, "", "logical scalar", {THING});
        addMethod(cls, "touch", 0, &touch, "", "void", {THING});
        addMethod(cls, "self", 0, &selfObject, "", THING, {THING});
        addMethod(cls, "makeGadget", 0x8, &makeGadget, "", THING, {nullptr});
        addMethod(cls, "nothing", 0x8, &nothing, "", THING, {nullptr});
        // All three inputs are optional, so the body sees nIn from 0 to 3 and needs its own branch
        // for 0.
        addMethod(cls, "list", 0x8, &list, "", "any", {"any", "any", "any"}, 3);
        if (definitionFails(THING)) {
            throw std::runtime_error("definition fails once");
        }
    }
};

// Uses GadgetHandle where the other object classes use ThingHandle, and inherits from Thing,
// through which Base's members arrive too.
class GadgetInfo : public CountedInfo<nexo::factory::HandleClassInfo<GadgetHandle, false>> {
public:
    using CountedInfo::CountedInfo;
    void defineClass(NXOClass* cls) override {
        cls->addSuperclass(makeInterned(THING), 1, 0, 1);
        nexo::factory::detail::initStringDataTypes();
        addMethod(cls, "Gadget", 0, &constructGadget, "", GADGET, {nullptr});
        addMethod(cls, "describe", 0, &describeGadget, "", "NexoFactoryString scalar", {GADGET});
        // The answer isn't used here, nor in the two classes below; only Base and Thing turn it
        // into an exception.
        definitionFails(GADGET);
    }
};

// Has no superclass, so its objects are outside the Base hierarchy although a Thing lies behind
// them. No string types occur in its signatures, so the string setup isn't needed.
class OtherInfo : public HandleInfo {
public:
    using HandleInfo::HandleInfo;
    void defineClass(NXOClass* cls) override {
        addMethod(cls, "Other", 0, &constructOther, "", OTHER, {nullptr});
        addMethod(cls, "failing", 0x8, &constructFailing, "", "void", {nullptr});
        definitionFails(OTHER);
    }
};

// An enumeration has no native object behind it, hence the base without a handle type. The literal
// numbers are visible to callers, since combine writes them into its result; renumbering changes
// that text.
class ColorInfo : public CountedInfo<nexo::factory::NexoFactoryClassInfo> {
public:
    using CountedInfo::CountedInfo;
    void defineClass(NXOClass* cls) override {
        cls->addEnumerationLiteral("Red", 1);
        cls->addEnumerationLiteral("Green", 2);
        definitionFails(COLOR);
    }
};

}  // namespace

// The description classes are local to this file, so other code obtains them through these
// functions. Creating one adds no methods or properties; that happens when defineClass is called.
nexo::NXOClassInfo* newBaseInfo() {
    return new BaseInfo("Base", BASE);
}
nexo::NXOClassInfo* newThingInfo() {
    return new ThingInfo("Thing", THING);
}
nexo::NXOClassInfo* newGadgetInfo() {
    return new GadgetInfo("Gadget", GADGET);
}
nexo::NXOClassInfo* newOtherInfo() {
    return new OtherInfo("Other", OTHER);
}
nexo::NXOClassInfo* newColorInfo() {
    return new ColorInfo("Color", COLOR);
}

}  // namespace demo
