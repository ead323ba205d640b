#include "host/Diagnostic.hpp"

#include "host/DiagnosticException.hpp"

#include "Catalog.hpp"

#include "lt/I18n.hpp"

#include <exception>

bvsvDiagnosticImpl::bvsvDiagnosticImpl(lithar::core::except::MessageID id, std::u16string details)
    : m_id(std::move(id)), m_details(std::move(details)) {
    host::impl::registerHostCatalogs();
}

bvsvDiagnosticImpl::bvsvDiagnosticImpl(lithar::core::except::IException const& cause)
    : m_id(cause.messageID()), m_cause(cause.clone()) {
}

std::string bvsvDiagnosticImpl::text() const {
    std::string result = m_id.text();
    if (!m_details.empty()) {
        result += " ";
        try {
            result += lt::i18n::to_string(m_details);
        } catch (lithar::core::except::IException const&) {
            result += "(details not representable as UTF-8)";
        }
    }
    return result;
}

namespace host {

DiagnosticException::DiagnosticException(bvsvDiagnosticImpl diagnostic)
    : m_diagnostic(std::move(diagnostic)) {
}

std::unique_ptr<lithar::core::except::IException> DiagnosticException::clone() const {
    return std::make_unique<DiagnosticException>(*this);
}

void DiagnosticException::rethrow() const {
    throw *this;
}

}  // namespace host

namespace {

bvsvDiagnosticImpl* released(std::unique_ptr<bvsvDiagnosticImpl> diagnostic) {
    return diagnostic.release();  // the caller owns it from here (see diagnostic.hpp)
}

}  // namespace

bvsvDiagnosticImpl* bvsvCreateDiagnostic(lithar::core::except::MessageID const& id,
                                         std::u16string const& details) {
    return released(std::make_unique<bvsvDiagnosticImpl>(id, details));
}

bvsvDiagnosticImpl* bvsvCreateDiagnostic(lithar::core::except::MessageID const& id,
                                         char const* details) {
    return bvsvCreateDiagnostic(
        id, details && *details ? lt::i18n::to_ustring(details) : std::u16string());
}

bvsvDiagnosticImpl* bvsvCreateDiagnosticFromIException(
    lithar::core::except::IException const& exception, bool /*withCause*/) {
    if (auto const* thrown = dynamic_cast<host::DiagnosticException const*>(&exception)) {
        return released(std::make_unique<bvsvDiagnosticImpl>(thrown->diagnostic()));
    }
    return released(std::make_unique<bvsvDiagnosticImpl>(exception));
}

bvsvDiagnosticImpl* bvsvCreateDiagnosticFromCatchClause() {
    using lithar::core::except::MessageID;
    std::exception_ptr const current = std::current_exception();
    if (current) {
        try {
            std::rethrow_exception(current);
        } catch (lithar::core::except::IException const& exception) {
            return bvsvCreateDiagnosticFromIException(exception, true);
        } catch (std::exception const& exception) {
            return bvsvCreateDiagnostic(MessageID::make("bvsv:diagnostic", "UnexpectedException",
                                                        std::string(exception.what())),
                                        u"");
        } catch (...) {}
    }
    return bvsvCreateDiagnostic(MessageID("bvsv:diagnostic", "UnknownException"), u"");
}

void bvsvThrowIExceptionFromDiagnostic(bvsvDiagnosticImpl* diagnostic, void* /*reserved*/) {
    std::unique_ptr<bvsvDiagnosticImpl> owned(diagnostic);
    if (!owned) {
        throw host::DiagnosticException(bvsvDiagnosticImpl(
            lithar::core::except::MessageID("bvsv:diagnostic", "NullDiagnostic")));
    }
    throw host::DiagnosticException(std::move(*owned));
}

void bvsvDestroyDiagnostic(bvsvDiagnosticImpl* diagnostic) {
    std::unique_ptr<bvsvDiagnosticImpl> owned(diagnostic);
}
