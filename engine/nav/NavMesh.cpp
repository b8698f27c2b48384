/*
 * Builds a walkable polygon mesh from world triangles and answers point and path queries on it.
 * Build voxelises the triangles with Recast, filters and shrinks the walkable area, turns it into
 * polygons and packs them into a single Detour tile. The queries snap their points to that mesh
 * first and work on polygon references from there. mesh_ and query_ are set together by a
 * successful Build and are null otherwise, which the queries test before doing anything.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"

namespace engine {
namespace {

// Detour accepts at most 6 vertices per polygon, so this cannot be raised on its own.
constexpr int kMaxVertsPerPoly = 6;
// A route through more polygons is cut off at the end of the buffer, and FindPath then handles it
// as a partial path.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Size of the search's node pool. A search that uses it up returns the best partial path so far.
constexpr int kQueryNodes = 4096;
// The default dtQueryFilter accepts polygons with at least one flag set, so flags of 0 keep a
// polygon out of the queries.
constexpr unsigned short kWalkableFlag = 1;

// Owners of Recast's intermediate results, freed however the build ends.
struct RecastParts {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// Converts world units to whole voxels, rounding against the agent: height and radius up, climb
// down. With the defaults, height is 1.8 / 0.2 = 9 cells, climb 0.4 / 0.2 = 2, and radius 0.3 /
// 0.4 = 0.75 becomes 1.
rcConfig MakeConfig(const NavMeshSettings& s, const NavGeometry& geometry) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Counted in cells: isolated regions under 64 cells are dropped, which at cell size 0.4 is a
  // patch of 3.2 by 3.2. Regions under 400 cells are merged into neighbours where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), cfg.bmin, cfg.bmax);
  // Needs the bounds and cs from above to work out the grid's width and height.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

bool Rasterize(rcContext& ctx, const rcConfig& cfg, const NavGeometry& geometry, RecastParts& parts) {
  if (!rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  // Starts as unwalkable; the marking call below changes only triangles whose upward slope is
  // within the limit. It judges by the face normal, hence the care over winding in the geometry.
  std::vector<unsigned char> areas(static_cast<std::size_t>(geometry.triangleCount()), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), geometry.vertexCount(),
                          geometry.triangles.data(), geometry.triangleCount(), areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), geometry.vertexCount(), geometry.triangles.data(),
                            areas.data(), geometry.triangleCount(), *parts.solid, cfg.walkableClimb)) {
    return false;
  }
  // This filter can make spans walkable again, such as kerbs within the climb height, so it runs
  // before the two that take spans away. Run later, it could undo the ledge filter.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);
  return true;
}

// Each step reads what the one before it produced, and && stops at the first failure. Eroding by
// the agent's radius comes before the regions are built, so the polygons mark where the agent's
// centre may be.
bool BuildPolygons(rcContext& ctx, const rcConfig& cfg, RecastParts& parts) {
  return rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact) &&
         rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact) && rcBuildDistanceField(&ctx, *parts.compact) &&
         rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
         rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours) &&
         rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys) &&
         rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *parts.detail);
}

void ToFloats(const Vector3& v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

Vector3 FromFloats(const float* v) { return Vector3(v[0], v[1], v[2]); }

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() { Clear(); }

// The query refers to the mesh, so it goes first. Both free functions accept null, and resetting
// the pointers makes a second Clear harmless.
void NavMesh::Clear() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  mesh_ = nullptr;
  polygons_ = 0;
}

bool NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
  // Clearing up front means that a failed build leaves an empty mesh, not the previous one.
  Clear();
  if (geometry.empty()) return false;
  rcContext ctx(false);
  const rcConfig cfg = MakeConfig(settings, geometry);
  RecastParts parts;
  if (!Rasterize(ctx, cfg, geometry, parts) || !BuildPolygons(ctx, cfg, parts)) {
    Log::Error("NavMesh: building the walkable surface failed");
    return false;
  }
  rcPolyMesh& pm = *parts.polys;
  // A world with nothing to walk on is a normal result, so it is not logged.
  if (pm.npolys == 0) return false;
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = parts.detail->meshes;
  params.detailVerts = parts.detail->verts;
  params.detailVertsCount = parts.detail->nverts;
  params.detailTris = parts.detail->tris;
  params.detailTriCount = parts.detail->ntris;
  // These three are in world units, unlike their namesakes in cfg: 1.8 here, 9 cells there.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  // The polygon vertices are stored in cells from bmin, so Detour needs the same cell sizes to
  // place them in the world.
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Error("NavMesh: the walkable surface is too large for one tile");
    return false;
  }
  mesh_ = dtAllocNavMesh();
  query_ = dtAllocNavMeshQuery();
  // With DT_TILE_FREE_DATA the mesh owns `data` once init succeeds. After a failure it still
  // belongs to this function, so it is freed here, but not in the query's failure branch below.
  if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Clear();
    return false;
  }
  if (dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
    Clear();
    return false;
  }
  polygons_ = pm.npolys;
  return true;
}

bool NavMesh::SamplePosition(const Vector3& point, float searchRadius, Vector3& onMesh) const {
  if (query_ == nullptr) return false;
  const dtQueryFilter filter;
  float center[3];
  ToFloats(point, center);
  // Half extents of the search box: a radius of 2 looks 2 to each side and 4 up and down.
  const float extents[3] = {searchRadius, searchRadius * 2.0f, searchRadius};
  dtPolyRef ref = 0;
  float nearest[3];
  // The call also succeeds when it finds no polygon and then leaves ref at 0, so both need
  // testing.
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0) return false;
  onMesh = FromFloats(nearest);
  return true;
}

bool NavMesh::FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const {
  corners.clear();
  if (query_ == nullptr) return false;
  const dtQueryFilter filter;
  const float extents[3] = {2.0f, 4.0f, 2.0f};
  float start[3];
  float end[3];
  ToFloats(from, start);
  ToFloats(to, end);
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float startOnMesh[3];
  float endOnMesh[3];
  // The statuses are not needed: a reference still at 0 means that no polygon was found near that
  // end.
  query_->findNearestPoly(start, extents, &filter, &startRef, startOnMesh);
  query_->findNearestPoly(end, extents, &filter, &endRef, endOnMesh);
  if (startRef == 0 || endRef == 0) return false;

  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  query_->findPath(startRef, endRef, startOnMesh, endOnMesh, &filter, polys, &polyCount, kMaxPathPolys);
  if (polyCount == 0) return false;
  // A partial path ends on its last polygon, at the point nearest the goal.
  if (polys[polyCount - 1] != endRef) query_->closestPointOnPoly(polys[polyCount - 1], end, endOnMesh, nullptr);

  float straight[kMaxCorners * 3];
  int cornerCount = 0;
  // Pulls the route tight through the polygon corridor and keeps the two ends and the turning
  // points, up to kMaxCorners points.
  query_->findStraightPath(startOnMesh, endOnMesh, polys, polyCount, straight, nullptr, nullptr, &cornerCount,
                           kMaxCorners);
  for (int i = 0; i < cornerCount; ++i) corners.push_back(FromFloats(&straight[i * 3]));
  return !corners.empty();
}

}  // namespace engine
