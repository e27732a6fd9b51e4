/*
 * Turns the session's level into a figure of dots, lines and filled triangles whose pieces are
 * shown and hidden by layer. BuildPolygon drives the work: BuildNodes must run first, because it
 * fills _vertices and _connections while copying the dots, and BuildLines and BuildPlane read both
 * tables. The filled area is not stored in the level but derived from the connections, one
 * triangle for three nodes that are all joined to each other. The build leaves everything on
 * InvisibleLayer, and the Show methods then reveal single pieces.
 */
#include "game/components/GCOMP_Polygon.h"

#include <algorithm>
#include <cstddef>

#include "common/components/COMP_Line.h"
#include "common/devtools/DEV_Log.h"
#include "common/helpers/RecursiveHelper.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/records/DTO_Level.h"
#include "game/shared/Session.h"

namespace game {

namespace {
constexpr const char* kSender = "GCOMP_Polygon";
// Dots sit a little behind the lines' plane so they never fight with it at equal depth.
constexpr float kNodeDepth = 0.02f;

// A sprite on the root wins over one further down; the result is null when neither exists, which
// callers have to check.
engine::SpriteRenderer* SpriteOf(engine::GameObject* root) {
  if (root == nullptr) return nullptr;
  if (auto* sprite = root->GetComponent<engine::SpriteRenderer>()) return sprite;
  return root->GetComponentInChildren<engine::SpriteRenderer>(true);
}
}  // namespace

// The flag is set only once a level is present, so a call made too early leaves the build open for
// a later one. The layer change comes last because it has to reach the dot and line copies made by
// the steps before it.
void GCOMP_Polygon::BuildPolygon(int orderInLayer) {
  if (_isBuilt || !Session::dto_Level) return;
  _isBuilt = true;
  if (PlaneMaterial) PlaneMaterial->SetColor(PlaneColor);
  BuildNodes(orderInLayer);
  BuildLines(orderInLayer);
  BuildPlane(orderInLayer);
  common::RecursiveHelper::SetLayerRecursively(&gameObject(), common::LayerIndex(InvisibleLayer));
}

void GCOMP_Polygon::BuildNodes(int orderInLayer) {
  for (const DTO_Node& record : Session::dto_Level->Nodes) {
    if (record.NormalConnections.empty() && record.LockedConnections.empty()) {
      common::DEV_Log::Log("GCOMP_Polygon: (BuildPolygon) I have no connections. I should not be here.");
      continue;
    }
    // Recorded before the template is looked at, so the lines and the plane still get their points
    // when Node is unset or a copy fails. The point lies at z = 0, while the dot itself is set
    // back by kNodeDepth.
    _vertices.emplace_back(record.id, engine::Vec3(record.PosX, record.PosY, 0.0f));
    if (Node) {
      engine::GameObject* dot = scene().Instantiate(Node, PolygonNodes.get());
      if (dot != nullptr) {
        engine::SpriteRenderer* sprite = SpriteOf(dot);
        if (sprite != nullptr) sprite->SetSortingOrder(orderInLayer + 2);
        dot->transform().SetLocalPosition(engine::Vec3(record.PosX, record.PosY, kNodeDepth));
        dot->SetActive(true);
        SetType(sprite, static_cast<NodeType>(record.Type));
      }
    }
    // The hint draws locked connections like any other. A connection listed by both of its nodes
    // is kept under the first of them only.
    std::vector<int> ids = record.NormalConnections;
    ids.insert(ids.end(), record.LockedConnections.begin(), record.LockedConnections.end());
    for (int c : ids) {
      // An id that already owns a list is taken to have stored this connection. With nodes 1, 2
      // and 3 each listing the other two, node 1 stores [2, 3], node 2 skips 1 and stores [3], and
      // node 3 skips both and gets no entry.
      if (FindConnections(c) != nullptr) continue;
      // Looked up again for each id, since adding an entry can move the earlier ones in memory.
      // The entry is created only together with its first connection, so no stored list is empty.
      std::vector<int>* list = FindConnections(record.id);
      if (list == nullptr) list = &_connections.emplace_back(record.id, std::vector<int>{}).second;
      list->push_back(c);
    }
  }
}

void GCOMP_Polygon::BuildLines(int orderInLayer) {
  if (!Line) return;
  for (const auto& [k, list] : _connections) {
    for (int c : list) {
      const engine::Vec3* from = FindVertex(k);
      const engine::Vec3* to = FindVertex(c);
      // A node that lists no connections itself was left out of _vertices, so a neighbour naming
      // it ends up here too.
      if (from == nullptr || to == nullptr) {
        common::DEV_Log::Log(kSender, "A connection names a node that is not in the level; it is not drawn.");
        continue;
      }
      engine::GameObject* root = scene().Instantiate(Line, PolygonLines.get());
      if (root == nullptr) continue;
      root->transform().SetLocalPosition(engine::Vec3(0.0f));
      auto* line = root->GetComponent<common::COMP_Line>();
      if (line == nullptr) {
        // Further copies would come from the same template and lack the component as well, so the
        // whole loop ends; the useless copy is destroyed rather than left under PolygonLines.
        common::DEV_Log::Log(kSender, "The line template carries no COMP_Line.");
        engine::Destroy(root);
        return;
      }
      line->Setup(0.0f, LinesWidth, gameObject().layer(), true, true);
      line->DrawLine(*from, *to);
      if (engine::SpriteRenderer* sprite = line->SpriteRenderer.get()) {
        sprite->SetSharedMaterial(LineMaterial);
        sprite->SetColor(LineColor);
        sprite->SetSortingOrder(orderInLayer + 1);
      }
    }
  }
}

// Vertices follow the order of _vertices with one normal each, and triangles refer to them by
// index, so the three arrays have to be built from the same sequence.
void GCOMP_Polygon::BuildPlane(int orderInLayer) {
  std::vector<engine::Vec3> points;
  std::vector<engine::Vec3> normals;
  std::vector<int> triangles;
  for (const auto& [id, point] : _vertices) {
    points.push_back(point);
    normals.emplace_back(0.0f, 0.0f, -1.0f);
  }
  // Two nodes at one spot share the first one's index.
  const auto indexOf = [&points](const engine::Vec3& p) {
    return static_cast<int>(std::find(points.begin(), points.end(), p) - points.begin());
  };
  // Every three pairwise-joined nodes make a triangle; each connection is stored once, so each
  // triangle is found once.
  for (const auto& [k, listK] : _connections) {
    for (int c : listK) {
      // With lists 1: [2, 3] and 2: [3], k = 1 and c = 2 lead to d = 3, which list 1 also holds,
      // giving triangle 1-2-3. Then c = 3 has no entry of its own and is passed over.
      const std::vector<int>* listC = FindConnections(c);
      if (listC == nullptr) continue;
      for (int d : *listC) {
        if (std::find(listK.begin(), listK.end(), d) == listK.end()) continue;
        const engine::Vec3* pk = FindVertex(k);
        const engine::Vec3* pc = FindVertex(c);
        const engine::Vec3* pd = FindVertex(d);
        if (pk == nullptr || pc == nullptr || pd == nullptr) continue;
        // A scratch vector, because GetTriangle empties what it is given. The corners are
        // unchanged copies of vertices, so the exact comparison in indexOf finds them.
        std::vector<engine::Vec3> corners{*pk, *pc, *pd};
        for (const engine::Vec3& p : GetTriangle(corners)) triangles.push_back(indexOf(p));
      }
    }
  }

  engine::Transform* plane = PolygonPlane.get();
  if (plane == nullptr) return;
  auto* renderer = plane->gameObject().GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) renderer = plane->gameObject().AddComponent<engine::MeshRenderer>();
  // The triangles keep no single winding; the mesh renderer draws both faces, so all show.
  renderer->SetSharedMaterial(PlaneMaterial);
  renderer->SetSortingOrder(orderInLayer);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->Clear();
  mesh->SetName("PolygonMesh");
  // The points may be moved out only now: indexOf searches this vector by reference while the
  // triangles are collected.
  mesh->SetVertices(std::move(points));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetNormals(std::move(normals));
  renderer->SetMesh(std::move(mesh));
}

// Works through layers and leaves the active state alone. A call made before BuildPolygon has no
// lasting effect, since the build ends by putting the whole object on InvisibleLayer.
void GCOMP_Polygon::ShowPlane(bool val) {
  if (engine::Transform* t = PolygonPlane.get()) {
    common::RecursiveHelper::SetLayerRecursively(&t->gameObject(), common::LayerIndex(val ? VisibleLayer : InvisibleLayer));
  }
}

void GCOMP_Polygon::ShowLines(bool val) {
  if (engine::Transform* t = PolygonLines.get()) {
    common::RecursiveHelper::SetLayerRecursively(&t->gameObject(), common::LayerIndex(val ? VisibleLayer : InvisibleLayer));
  }
}

void GCOMP_Polygon::ShowNodes(bool val) {
  if (engine::Transform* t = PolygonNodes.get()) {
    common::RecursiveHelper::SetLayerRecursively(&t->gameObject(), common::LayerIndex(val ? VisibleLayer : InvisibleLayer));
  }
}

// A type outside these cases leaves the sprite with the look of its template.
void GCOMP_Polygon::SetType(engine::SpriteRenderer* sprite, NodeType type) {
  if (sprite == nullptr) return;
  switch (type) {
    case NodeType::Positive:
      sprite->SetSharedMaterial(Session::NodePositiveMaterial);
      sprite->SetColor(Session::PositiveNodeColor);
      break;
    case NodeType::Negative:
      sprite->SetSharedMaterial(Session::NodeNegativeMaterial);
      sprite->SetColor(Session::NegativeNodeColor);
      break;
    case NodeType::Neutral:
      sprite->SetSharedMaterial(Session::NodeNeutralMaterial);
      sprite->SetColor(Session::NeutralNodeColor);
      break;
  }
}

// Each pass picks one corner and erases it, so the next pass chooses among the rest. For (2, 1),
// (0, 0), (1, 3) the result is (0, 0), then (1, 3) as the higher of the two left, then (2, 1).
// Fewer than three points give a shorter result.
std::vector<engine::Vec3> GCOMP_Polygon::GetTriangle(std::vector<engine::Vec3>& points) {
  std::vector<engine::Vec3> result;
  for (int pass = 0; pass < 3 && !points.empty(); ++pass) {
    engine::Vec3 candidate = points.front();
    for (std::size_t i = 1; i < points.size(); ++i) {
      const engine::Vec3& p = points[i];
      const bool better = pass == 0   ? (p.x < candidate.x || (p.x == candidate.x && p.y > candidate.y))
                          : pass == 1 ? (p.y > candidate.y || (p.y == candidate.y && p.x > candidate.x))
                                      : false;
      if (better) candidate = p;
    }
    result.push_back(candidate);
    points.erase(std::find(points.begin(), points.end(), candidate));
  }
  return result;
}

const engine::Vec3* GCOMP_Polygon::FindVertex(int nodeId) const {
  for (const auto& [id, point] : _vertices) {
    if (id == nodeId) return &point;
  }
  return nullptr;
}

// The pointer is good only until an entry is added to _connections. Null also means that a node's
// connections are all kept under its neighbours.
std::vector<int>* GCOMP_Polygon::FindConnections(int nodeId) {
  for (auto& [id, list] : _connections) {
    if (id == nodeId) return &list;
  }
  return nullptr;
}

}  // namespace game
