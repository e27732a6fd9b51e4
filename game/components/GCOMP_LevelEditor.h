// The level editor's tool: drives the board in edit mode (a fresh start from the editor's template
// level, new nodes of each type, the selected node's pins and copied coordinates, clearing the
// board) and exports the board as a level XML fragment and an SVG picture of its polygon.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"
#include "game/constants/Enums.h"
#include "game/records/DTO_Level.h"
#include "game/shared/LevelExport.h"

namespace game {

class GCOMP_LevelController;
class GCOMP_Node;

class GCOMP_LevelEditor : public common::ABS_GameObjectBase {
 public:
  /// What one export did, for the editor's status line.
  struct ExportResult {
    bool written = false;
    std::string polygonId;
    std::string xmlPath;
    std::string svgPath;
    /// Why nothing (or only the XML) was written; empty on success.
    std::string error;
    /// What the level checks found in the exported level; the files are written all the same.
    std::vector<std::string> findings;
  };

  // --- configuration (scene data) -----------------------------------------------------------------
  /// The board being edited.
  engine::Ref<GCOMP_LevelController> LevelController;
  /// The editor's template level in the game data.
  int EditorChapterID = 1000;
  int EditorLevelID = 1;
  /// Required connections of every node the editor adds.
  int MaxConnections = 23;
  /// Where a new node's centre may go so that the node shows whole (world units about the board's
  /// centre, the corner its bottom-left): the free spots there come first. Empty: anywhere. The scene
  /// sets it to what its interface leaves of the board.
  engine::Rect NewNodeRoom{};
  /// Called once a new node stands in its place: the scene frames the board again (in a tall
  /// window) so that a node put beyond the room still shows whole.
  std::function<void()> NodeAdded;
  /// Folder of the exported level XML. Empty: the "xml" folder of Session::ExportFolder, or
  /// "export/xml" in the persistent-data folder (made on first use). A folder named here is used
  /// as it is and never made: when it is missing the export stops.
  std::string XMLDestinationPath;
  /// Folder under whose "SVG" folder the picture goes. Empty: Session::ExportFolder, or "export" in
  /// the persistent-data folder. A folder named here (and its "SVG" folder) must exist.
  std::string ImageDestinationPath;
  /// The local date and time of the polygon id; tests fix it.
  std::function<std::tm()> LocalClock;

  // --- tool operations (those on the selected node do nothing without one) ----------------------
  /// Rebuilds the board from a fresh copy of the template level with this apex angle (degrees) and
  /// base side; nothing when the template level is missing.
  void StartEditor(float angle, float length);
  /// A node with the next id (1, 2, 3, ... for the whole scene), `MaxConnections` required
  /// connections, selected at once; nullptr without a board or when the board cannot make one.
  GCOMP_Node* AddNode(NodeType nodeType);
  void RemoveActiveNode();
  /// Static when dynamic, dynamic otherwise.
  void ToggleStatic();
  /// Pins the selected node on one axis, replacing an earlier pin. The rotation stays frozen so
  /// the node's count stays upright.
  void FreezePosX();
  void FreezePosY();
  /// Frees both axes (the rotation stays frozen).
  void ClearConstraints();
  void CopyPosX();
  void CopyPosY();
  /// Moves the selected node to the copied x (y), keeping its other coordinate.
  void PastePosX();
  void PastePosY();
  /// False (a log line, nothing removed) while the board has a connection line; otherwise removes
  /// every node and returns true.
  bool RemoveAllNodes();
  /// Replaces the board with `level` to edit it: its angle and side, its nodes where the file puts
  /// them with their lines (each node may then take `MaxConnections` lines, as the editor's own do).
  /// Node ids go on after the largest id on the board. Nothing changes without the template level.
  bool OpenLevel(const DTO_Level& level);
  /// Writes the level XML, then the SVG, after checking the level. A polygon id whose XML file is
  /// already there is moved on a second at a time until one is free, so no export overwrites one. Stops before writing anything
  /// without a started level or when the XML folder is missing; a missing SVG folder leaves the XML.
  ExportResult GenerateCode();

  // --- read by the scene script and tests --------------------------------------------------------
  int NodeId() const { return _nodeId; }
  float CopyOfPosX() const { return _copyOfPosX; }
  float CopyOfPosY() const { return _copyOfPosY; }
  /// True once StartEditor has started the board.
  bool IsStarted() const { return _isStarted; }
  /// The board as the export reads it: the live nodes in the board's order.
  std::vector<LevelExport::Node> Snapshot() const;
  /// The two folders an export writes to (the SVG into "SVG" below the second).
  std::string XmlFolder() const;
  std::string ImageFolder() const;

 private:
  GCOMP_Node* SelectedNode() const;
  void SetConstraints(bool freezeX, bool freezeY);
  void PasteTo(bool x);
  /// True when `folder` exists or may be made and was made.
  bool PrepareFolder(const std::string& folder, bool configured, std::string& error) const;
  /// The folder below which missing folders may be made: the data folder's "export" or the chosen
  /// export folder; empty when the destination was named in the scene data.
  std::string CreatableRoot(bool configured) const;

  /// The words of the level last opened, written again by its exports; empty after a reset.
  LevelExport::About _about;
  float _copyOfPosX = 0.0f;
  float _copyOfPosY = 0.0f;
  int _nodeId = 0;
  bool _isStarted = false;
};

}  // namespace game
