// The exception that a thrown host diagnostic becomes. It is an `IException` with the
// diagnostic's message ID, and it keeps the whole diagnostic, so that catching it and making a
// diagnostic again (bvsvCreateDiagnosticFromIException) loses nothing.
#pragma once

#include "host/Diagnostic.hpp"

#include "lithar/core/Except.hpp"

#include <memory>

namespace host {

class DiagnosticException : public lithar::core::except::IException {
public:
    explicit DiagnosticException(bvsvDiagnosticImpl diagnostic);

    lithar::core::except::MessageID const& messageID() const noexcept override {
        return m_diagnostic.messageID();
    }
    std::unique_ptr<lithar::core::except::IException> clone() const override;
    [[noreturn]] void rethrow() const override;

    bvsvDiagnosticImpl const& diagnostic() const noexcept { return m_diagnostic; }

private:
    bvsvDiagnosticImpl m_diagnostic;
};

}  // namespace host
