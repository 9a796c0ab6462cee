#pragma once
// Reads a scene or template file into a SceneDocument:
//
//   <scene>                                    (<template> for a template, with one root object)
//     <object name="UI Root" tag="..." layer="UI" active="false" position="0 -200" rotation="0 0 90" scale="1 1 1">
//       <TitleScene/>                          a component: its type's name, its properties as attributes
//       <object name="btn_Start">
//         <Button size="1280 720" onClick="TitleScene.OnStartButton"/>
//       </object>
//     </object>
//   </scene>
//
//     <object name="HUD" template="UI/InGame/BattleHUD" position="0 0"/>
//                                              a copy of a template: its root's components and
//                                              children join this object (ExpandTemplates)
//
// Only name is required on an object; its layer is one of the project's layer names
// (platform/physics/LayerNames.h) or a number from 0 to 31. An attribute of a component is one
// of its type's properties, object properties (naming another object of the file) or events
// (naming "Type.Handler"). A component's number has a plausible range (PropertyRange.h). The
// first fault ends the read: "scenes/Title.xml line 7: ...".

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/SceneDocument.h"

namespace platform {

enum class ContentKind { Scene, Template };

// An editor's largest screen holds about 800 objects. An object's name, tag and template path
// are names of at most kMaxContentNameChars (XmlReader.h).
inline constexpr size_t kMaxObjectsPerFile = 4096;

Result<SceneDocument> ParseSceneFile(std::string text, std::string file, ContentKind kind,
                                     const ComponentRegistry& registry);

}  // namespace platform
