#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class Timeline;
struct TimelineData;

// Builds node trees and timelines from layout files (".csb", docs/formats.md). A file is read and
// checked once, then kept: later calls build fresh trees from the kept document. A file that is
// missing, is not JSON or breaks a rule of the format is logged with its name and the problem and
// gives an empty node and an empty timeline; nothing throws.
class LayoutReader {
public:
    // A new tree (autoreleased); never null.
    static Node* createNode(const std::string& file);
    // A new timeline of the file, not yet playing (autoreleased); never null.
    static Timeline* createTimeline(const std::string& file);
    // The file's timeline data; an empty one for a file without a timeline or that fails.
    static std::shared_ptr<const TimelineData> getTimelineData(const std::string& file);
    // Forgets every kept document (tests, or after the asset tree changed).
    static void purgeCache();

    // The custom text a layout file gave the node ("" for nodes without one).
    static const std::string& getCustomProperty(const Node* node);
    // The node reached from `from` by names, each step naming exactly one child; null otherwise.
    // A scroll view's children are those of its inner container.
    static Node* findByPath(Node* from, const std::vector<std::string>& path);
    // The children a layout file gave the node (for a scroll view: its inner container's).
    static const std::vector<Node*>& getLayoutChildren(const Node* node);
};

} // namespace engine
