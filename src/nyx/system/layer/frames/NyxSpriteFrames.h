#pragma once
// A named, ordered set of frames with an index by frame name.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/system/layer/frames/NyxFrame.h"

namespace nyx::system::layer::frames {

class NyxSpriteFrames : public interfaces::INyxDestroyable {
public:
    std::string name;
    std::unordered_map<std::string, std::shared_ptr<NyxFrame>> framesHash;
    // In order of addition: frame index = position.
    std::vector<std::shared_ptr<NyxFrame>> frames;

    explicit NyxSpriteFrames(std::string name);
    ~NyxSpriteFrames() override = default;

    // Empties the set; the frames themselves belong to the tile sheet. A destroyed set
    // answers every lookup with nothing and takes no more frames.
    void destroy() override;
    // A later frame of the same name replaces the earlier one in framesHash only.
    virtual void addFrame(const std::shared_ptr<NyxFrame>& frame);

    // Lookups that answer null for an index or name the set lacks.
    std::shared_ptr<NyxFrame> getByIndex(int index) const;
    std::shared_ptr<NyxFrame> getByName(const std::string& frameName) const;
    bool get_destroyed() const { return _destroyed; }

private:
    bool _destroyed = false;
};

}  // namespace nyx::system::layer::frames
