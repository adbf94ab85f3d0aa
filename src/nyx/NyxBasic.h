#pragma once
// Root of everything updated and drawn once per step: life flags, an ID, the cameras that
// show it and how overlap tests treat it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/system/NyxCollisionType.h"
#include "nyx/util/NyxReflect.h"

namespace nyx {

class NyxCamera;
// A list of cameras shared by reference: an object that adopts the engine's list sees the
// cameras added to it later.
using NyxCameraList = std::vector<std::shared_ptr<NyxCamera>>;

class NyxBasic : public nyx::interfaces::INyxDestroyable,
                 public nyx::util::Reflectable,
                 public std::enable_shared_from_this<NyxBasic> {
public:
    static void registerClass();
    // Empty after destroy().
    std::optional<nyx::system::NyxCollisionType> collisionType = nyx::system::NyxCollisionType::NONE;
    bool exists = true;
    bool alive = true;
    bool visible = true;
    bool active = true;
    std::shared_ptr<NyxCameraList> cameras;
    int32_t ID = -1;
    // Slots of groups that hold this object, as the groups count them: a group adds an object
    // no group holds without looking for it among its members.
    int32_t _groupSlots = 0;

    NyxBasic() = default;
    ~NyxBasic() override = default;
    NyxBasic(const NyxBasic&) = delete;
    NyxBasic& operator=(const NyxBasic&) = delete;

    virtual bool set_exists(bool value);
    virtual bool set_alive(bool value);
    virtual bool set_active(bool value);
    virtual bool set_visible(bool value);
    virtual void draw();
    virtual void update();
    virtual void revive();
    virtual void kill();
    void destroy() override;
    virtual std::string toString() const;
};

}  // namespace nyx
