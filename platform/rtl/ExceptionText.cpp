/*
 * Rethrows a stored exception to select its text by type; Exception derives from std::exception,
 * so its handler must come first.
 */
#include "platform/rtl/ExceptionText.h"

#include "platform/rtl/Exception.h"

namespace vcl {

std::string ExceptionText(std::exception_ptr error, const std::string& Unknown) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return Unknown;
    }
}

} // namespace vcl
