// Save files: any bytes read as a save give a record (the saved one, or an empty one with the
// damaged file set aside); a record written as JSON reads back equal.
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "kit/Error.h"
#include "kit/SharedObject.h"
#include "kit/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceMessages();
    namespace fs = std::filesystem;
    const std::string text = fuzz::text(data, size);
    if (auto value = kit::Value::parseJSON(text)) {
        std::string json;
        try {
            json = value->toJSON();
        } catch (const kit::Error&) {
            json.clear();
        }
        if (!json.empty()) {
            auto again = kit::Value::parseJSON(json);
            if (!again || !(*again == *value)) std::abort();
        }
    }

    const fs::path& root = fuzz::scratch("save");
    kit::SharedObject::setStorageRoot(root.string());
    std::ofstream(root / "slot.json", std::ios::binary | std::ios::trunc).write(text.data(),
                                                                              static_cast<std::streamsize>(size));
    {
        auto so = kit::SharedObject::getLocal("slot");
        if (!so->get_data()->isRecord()) std::abort();
    }
    std::error_code ec;
    fs::remove(root / "slot.json.bad", ec);
    return 0;
}
