// A drop target in raw xcb, as a file manager's folder, a browser or a chat window is: a window
// that takes one drop in the form its command line names and writes what it got into a folder.
//   drop_target directsave DIR   asks for a direct save of the proposed name into DIR
//   drop_target copy DIR         copies the first file of text/uri-list into DIR
//   drop_target address DIR      writes text/x-moz-url and text/plain as DIR/moz-url, DIR/plain
//   drop_target vanish DIR       goes away as the drag first reaches it
//   drop_target vanish-at-drop DIR  goes away when the drop comes, answering nothing
// Each run ends after its one drop, writing DIR/done (the direct save's answer for directsave).
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* connection = nullptr;
xcb_window_t window = 0;

xcb_atom_t Atom(const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string Property(xcb_window_t owner, xcb_atom_t property) {
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, owner, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr),
        &std::free);
    if (!reply)
        return {};
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return std::string(value, value + length);
}

void Send(xcb_window_t to, xcb_atom_t type, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = to;
    event.type = type;
    event.data.data32[0] = a;
    event.data.data32[1] = b;
    event.data.data32[2] = c;
    event.data.data32[3] = d;
    event.data.data32[4] = e;
    xcb_send_event(connection, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "%20" and the like in a file URI's path.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string mode = argv[1];
    const std::string folder = argv[2];
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 700, 600, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const std::string title = "Drop target " + mode;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.data());
    const uint32_t version = 5;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom("XdndAware"), XCB_ATOM_ATOM, 32, 1,
                        &version);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    const xcb_atom_t enter = Atom("XdndEnter");
    const xcb_atom_t position = Atom("XdndPosition");
    const xcb_atom_t status = Atom("XdndStatus");
    const xcb_atom_t drop = Atom("XdndDrop");
    const xcb_atom_t finished = Atom("XdndFinished");
    const xcb_atom_t copyAction = Atom("XdndActionCopy");
    const xcb_atom_t selection = Atom("XdndSelection");
    const xcb_atom_t directSave = Atom("XdndDirectSave0");
    const xcb_atom_t landing = Atom("PINDLO_DROP_TARGET");
    std::vector<std::string> wanted; // the types still to ask for, in order
    xcb_window_t source = 0;
    uint32_t dropTime = 0;

    const auto ask = [&](const std::string& type) {
        xcb_convert_selection(connection, window, selection, Atom(type.c_str()), landing, dropTime);
        xcb_flush(connection);
    };
    const auto finish = [&](const std::string& done) {
        Send(source, finished, window, 1, copyAction, 0, 0);
        WriteFile(folder + "/done", done);
        std::exit(0);
    };

    while (xcb_generic_event_t* raw = xcb_wait_for_event(connection)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(raw);
            if (message->type == enter) {
                source = message->data.data32[0];
            } else if (message->type == position) {
                if (mode == "vanish")
                    return 0;
                source = message->data.data32[0];
                Send(source, status, window, 1, 0, 0, copyAction);
            } else if (message->type == drop) {
                if (mode == "vanish-at-drop")
                    return 0;
                source = message->data.data32[0];
                dropTime = message->data.data32[2];
                if (mode == "directsave") {
                    // The name the source proposes, made into a file URI in our folder.
                    const std::string name = Property(source, directSave);
                    std::string uri = "file://";
                    for (const char c : folder + "/" + name)
                        uri += c == ' ' ? std::string("%20") : std::string(1, c);
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, source, directSave,
                                        Atom("text/plain"), 8, static_cast<uint32_t>(uri.size()), uri.data());
                    wanted = {"XdndDirectSave0"};
                } else if (mode == "copy") {
                    wanted = {"text/uri-list"};
                } else {
                    wanted = {"text/x-moz-url", "text/plain"};
                }
                ask(wanted.front());
            }
        } else if (type == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(raw);
            const std::string bytes =
                notify->property == XCB_ATOM_NONE ? std::string() : Property(window, landing);
            const std::string asked = wanted.front();
            wanted.erase(wanted.begin());
            if (mode == "directsave") {
                finish(bytes);
            } else if (mode == "copy") {
                // The first line, a file URI: copied into our folder under its own name.
                const std::string uri = bytes.substr(0, bytes.find_first_of("\r\n"));
                const std::string path = Unescaped(uri.substr(uri.find("://") + 3));
                WriteFile(folder + "/" + path.substr(path.rfind('/') + 1), ReadFile(path));
                finish(uri);
            } else {
                WriteFile(folder + (asked == "text/plain" ? "/plain" : "/moz-url"), bytes);
                if (wanted.empty())
                    finish("address");
                ask(wanted.front());
            }
        }
    }
    return 1;
}
