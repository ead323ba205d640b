// The marshalers of strings, Booleans, small unsigned integers and date-times.
#include "PrimitiveMarshalers.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Support.hpp"
#include "kx/Kx.hpp"
#include "okf/zero/io/TextForms.hpp"

namespace okf::zero::ki::detail {

namespace {

// Logicals are accepted beside numbers, so true reads as 1. On false, value is left as it was.
bool readRealScalar(kxArray const* host, double& value) {
    if (!kxIsScalar(host) || !(kxIsNumeric(host) || kxIsLogical(host)))
        return false;
    value = kxGetScalar(host);
    return true;
}

class StringMarshaler : public ValueMarshaler {
public:
    explicit StringMarshaler(meta::Type const& type)
        : ValueMarshaler(type, "NexoFactoryString scalar") {}
    kxArray* toHost(Value const& value) const override {
        return kxCreateString_UTF16(value.getValue<std::u16string>().c_str());
    }
    Value toModel(kxArray const* host) const override {
        std::u16string text;
        // An empty character array is a valid input here and gives an empty string.
        if (!readCharacterRow(host, text))
            raiseIncompatible(host);
        return Value(getType(), Value::Payload(std::move(text)));
    }
};

class BooleanMarshaler : public ValueMarshaler {
public:
    explicit BooleanMarshaler(meta::Type const& type) : ValueMarshaler(type, "logical scalar") {}
    kxArray* toHost(Value const& value) const override {
        return kxCreateLogicalScalar(value.getValue<bool>());
    }
    Value toModel(kxArray const* host) const override {
        double number = 0;
        // NaN has to be refused explicitly, since NaN != 0 holds in C++ and would turn it into
        // true. Other numbers convert by that comparison: 0 gives false, 2.5 and -1 give true.
        if (!readRealScalar(host, number) || std::isnan(number))
            raiseIncompatible(host);
        return Value(getType(), Value::Payload(number != 0));
    }
};

// T and CLASS must name the same width, because toHost writes the element through a T pointer into
// an array allocated as CLASS.
template <class T, kxClassID CLASS>
class UnsignedMarshaler : public ValueMarshaler {
public:
    UnsignedMarshaler(meta::Type const& type, char const* typeName)
        : ValueMarshaler(type, typeName) {}
    kxArray* toHost(Value const& value) const override {
        kxArray* host = kxCreateNumericMatrix(1, 1, CLASS, kxReal);
        *static_cast<T*>(kxGetData(host)) = value.getValue<T>();
        return host;
    }
    Value toModel(kxArray const* host) const override {
        double number = 0;
        // Written as !(number >= 0) so that NaN fails too. For uint8, 255 passes, 256 and infinity
        // exceed the maximum, and 3.5 fails because its floor is 3. Nothing is rounded or clamped.
        if (!readRealScalar(host, number) || !(number >= 0) ||
            number > std::numeric_limits<T>::max() || std::floor(number) != number) {
            raiseIncompatible(host);
        }
        // The payload is 64 bits wide whatever T is, while toHost reads it back as T. The checks
        // above make this cast exact.
        return Value(getType(), Value::Payload(static_cast<std::uint64_t>(number)));
    }
};

class DateTimeMarshaler : public ValueMarshaler {
public:
    explicit DateTimeMarshaler(meta::Type const& type) : ValueMarshaler(type, "char") {}
    kxArray* toHost(Value const& value) const override {
        std::string const text = io::formatDateTime(value.getValue<boost::posix_time::ptime>());
        // Each char is widened to one UTF-16 unit, which is correct as long as the formatted text
        // is ASCII.
        return kxCreateString_UTF16(std::u16string(text.begin(), text.end()).c_str());
    }
    Value toModel(kxArray const* host) const override {
        std::u16string text;
        if (!readCharacterRow(host, text))
            raiseIncompatible(host);
        std::string narrow;
        boost::posix_time::ptime time;
        // The order matters: narrow is unspecified when asciiText fails, so the parser must not
        // run then. Text that is not ASCII and text that is no date-time raise the same error.
        if (!asciiText(text, narrow) || !io::parseDateTime(narrow, time))
            raiseIncompatible(host);
        return Value(getType(), Value::Payload(time));
    }
};

}  // namespace

bool readCharacterRow(kxArray const* host, std::u16string& text) {
    if (!kxIsChar(host))
        return false;
    std::size_t const n = kxGetNumberOfElements(host);
    // The shape counts just for arrays that hold characters: 0-by-0 and 0-by-3 pass as empty text,
    // 1-by-5 passes, 5-by-1 is refused.
    if (n != 0 && (kxGetNumberOfDimensions(host) != 2 || kxGetM(host) != 1))
        return false;
    char16_t const* chars = kxGetChars(host);
    // Copied by count and not up to a terminator, so null characters inside the row are kept.
    // Earlier contents of text are replaced.
    text.assign(chars, chars + n);
    return true;
}

std::unique_ptr<ValueMarshaler> makePrimitiveMarshaler(meta::PrimitiveType const& type) {
    switch (type->getKind()) {
        case meta::PrimitiveKind::STRING:
            return std::make_unique<StringMarshaler>(type);
        case meta::PrimitiveKind::BOOLEAN:
            return std::make_unique<BooleanMarshaler>(type);
        case meta::PrimitiveKind::UINTEGER8:
            return std::make_unique<UnsignedMarshaler<std::uint8_t, kxUInt8Class>>(type,
                                                                                   "uint8 scalar");
        case meta::PrimitiveKind::UINTEGER16:
            return std::make_unique<UnsignedMarshaler<std::uint16_t, kxUInt16Class>>(
                type, "uint16 scalar");
        case meta::PrimitiveKind::DATE_TIME:
            return std::make_unique<DateTimeMarshaler>(type);
        // Kinds without a marshaler end here, so callers must test the result for null.
        default:
            return nullptr;
    }
}

}  // namespace okf::zero::ki::detail
