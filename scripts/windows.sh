# Sourced by the scripts that drive the program's windows.
# The program's windows as it draws them: their titles, the main window's client area below its
# menu bar, and where START and STOP are in that area, in pixels.
export main_title="VIZUZAZ Software's Rudizer"
export about_title="About Rudizer"
client_width=262
client_height=122
start_x=44
stop_x=132
buttons_y=88

# menu_height ID: the height of the main window's menu bar.
menu_height() {
    echo $(( $(xwininfo -id "$1" | awk '/Height:/ {print $2}') - client_height ))
}
