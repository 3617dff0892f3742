<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DirListView</name>
    <message>
        <source>busying ...</source>
        <translation>正忙 ...</translation>
    </message>
    <message>
        <source>Open Dir</source>
        <translation>打开目录</translation>
    </message>
    <message>
        <source>Close Dir</source>
        <translation>关闭目录</translation>
    </message>
    <message>
        <source>Reload Dir</source>
        <translation>重新加载目录</translation>
    </message>
    <message>
        <source>Delete Dir</source>
        <translation>删除目录</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>删除文件</translation>
    </message>
    <message>
        <source>Find in Dir</source>
        <translation>在目录中查找</translation>
    </message>
    <message>
        <source>Cmd in Explorer...</source>
        <translation>在此处打开终端...</translation>
    </message>
    <message>
        <source>Show File in Explorer</source>
        <translation>在文件管理器中显示</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开目录</translation>
    </message>
</context>
<context>
    <name>DirListViewClass</name>
    <message>
        <source>DirListView</source>
        <translation>目录列表</translation>
    </message>
</context>
<context>
    <name>FavoritesFileViewClass</name>
    <message>
        <source>FavoritesFileView</source>
        <translation>收藏夹管理</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>FileListMenuClass</name>
    <message>
        <source>FileListMenu</source>
        <translation>文件列表菜单</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>Show File in Explorer</source>
        <translation>在文件管理器中显示</translation>
    </message>
    <message>
        <source>Close File</source>
        <translation>关闭文件</translation>
    </message>
</context>
<context>
    <name>FileListViewClass</name>
    <message>
        <source>FileListView</source>
        <translation>文件列表</translation>
    </message>
</context>
<context>
    <name>FileManager</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Open File %1 failed</source>
        <translation>打开文件 %1 失败</translation>
    </message>
    <message>
        <source>File is too big to be opened by Vellox</source>
        <translation>文件太大，Vellox 无法打开</translation>
    </message>
</context>
<context>
    <name>MwVellox</name>
    <message>
        <source>Vlx</source>
        <translation>Vlx</translation>
    </message>
    <message>
        <source>New %1</source>
        <translation>新建 %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>file %1 not exist.</source>
        <translation>文件 %1 不存在。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>收藏夹</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>最近文件</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>Format Conversion</source>
        <translation>换行符转换</translation>
    </message>
    <message>
        <source>Blank CharOperate</source>
        <translation>空白字符操作</translation>
    </message>
    <message>
        <source>Convert Case to</source>
        <translation>大小写转换</translation>
    </message>
    <message>
        <source>Line Operations</source>
        <translation>行操作</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>查找(&amp;S)</translation>
    </message>
    <message>
        <source>Bookmark</source>
        <translation>书签</translation>
    </message>
    <message>
        <source>Mark Color</source>
        <translation>标记颜色</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>图标大小</translation>
    </message>
    <message>
        <source>Display symbols</source>
        <translation>显示符号</translation>
    </message>
    <message>
        <source>E&amp;ncoding</source>
        <translation>编码(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>设置(&amp;T)</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>界面语言</translation>
    </message>
    <message>
        <source>Column Macro</source>
        <translation>列块与宏</translation>
    </message>
    <message>
        <source>Macro</source>
        <translation>宏</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>工具(&amp;O)</translation>
    </message>
    <message>
        <source>Plugin</source>
        <translation>插件</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>对比(&amp;C)</translation>
    </message>
    <message>
        <source>Recently</source>
        <translation>最近对比</translation>
    </message>
    <message>
        <source>menuDir</source>
        <translation>最近目录对比</translation>
    </message>
    <message>
        <source>menuReceFile</source>
        <translation>最近文件对比</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Open ...</source>
        <translation>打开 ...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open File In Mode</source>
        <translation>以指定模式打开文件</translation>
    </message>
    <message>
        <source>Open Dir ...</source>
        <translation>打开目录 ...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save As ...</source>
        <translation>另存为 ...</translation>
    </message>
    <message>
        <source>Ctrl+Alt+S</source>
        <translation>Ctrl+Alt+S</translation>
    </message>
    <message>
        <source>Copy Save As ...</source>
        <translation>副本另存为 ...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>全部关闭</translation>
    </message>
    <message>
        <source>Ctrl+Shift+W</source>
        <translation>Ctrl+Shift+W</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>OpenAll</source>
        <translation>全部打开</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>清除历史记录</translation>
    </message>
    <message>
        <source>quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Windows(CR+LF)</source>
        <translation>Windows(CR+LF)</translation>
    </message>
    <message>
        <source>Unix(LF)</source>
        <translation>Unix(LF)</translation>
    </message>
    <message>
        <source>Mac(CR)</source>
        <translation>Mac(CR)</translation>
    </message>
    <message>
        <source>Open In Text</source>
        <translation>以文本方式打开</translation>
    </message>
    <message>
        <source>Open In Bin</source>
        <translation>以二进制方式打开</translation>
    </message>
    <message>
        <source>Remove Head Blank</source>
        <translation>删除行首空白</translation>
    </message>
    <message>
        <source>Remove  End Blank</source>
        <translation>删除行尾空白</translation>
    </message>
    <message>
        <source>Remove Head End Blank</source>
        <translation>删除行首和行尾空白</translation>
    </message>
    <message>
        <source>TAB to Space</source>
        <translation>TAB 转空格</translation>
    </message>
    <message>
        <source>Space to TAB (All)</source>
        <translation>空格转 TAB（全部）</translation>
    </message>
    <message>
        <source>Space to TAB (Leading)</source>
        <translation>空格转 TAB（行首）</translation>
    </message>
    <message>
        <source>UPPERCASE</source>
        <translation>转为大写</translation>
    </message>
    <message>
        <source>lowercase</source>
        <translation>转为小写</translation>
    </message>
    <message>
        <source>Proper Case</source>
        <translation>单词首字母大写</translation>
    </message>
    <message>
        <source>Proper Case (blend)</source>
        <translation>单词首字母大写（保留其余）</translation>
    </message>
    <message>
        <source>Sentence case</source>
        <translation>句首字母大写</translation>
    </message>
    <message>
        <source>Sentence case (blend)</source>
        <translation>句首字母大写（保留其余）</translation>
    </message>
    <message>
        <source>Invert Case</source>
        <translation>大小写互换</translation>
    </message>
    <message>
        <source>Random Case</source>
        <translation>随机大小写</translation>
    </message>
    <message>
        <source>Remove Empty Lines</source>
        <translation>删除空行</translation>
    </message>
    <message>
        <source>Remove Empty Lines (Containing Blank characters)</source>
        <translation>删除空行（含空白字符的行）</translation>
    </message>
    <message>
        <source>Remove Duplicate Lines</source>
        <translation>删除重复行</translation>
    </message>
    <message>
        <source>Bookmark Duplicate Lines</source>
        <translation>为重复行添加书签</translation>
    </message>
    <message>
        <source>Duplicate Current Line （Ctrl+D)</source>
        <translation>复制当前行（Ctrl+D)</translation>
    </message>
    <message>
        <source>Split Lines</source>
        <translation>拆分行</translation>
    </message>
    <message>
        <source>Join Lines</source>
        <translation>合并行</translation>
    </message>
    <message>
        <source>Ctrl+J</source>
        <translation>Ctrl+J</translation>
    </message>
    <message>
        <source>Move Up Current Line</source>
        <translation>上移当前行</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Up</source>
        <translation>Ctrl+Shift+Up</translation>
    </message>
    <message>
        <source>Move Down Current Line</source>
        <translation>下移当前行</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Down</source>
        <translation>Ctrl+Shift+Down</translation>
    </message>
    <message>
        <source>Insert Blank Line Above Current</source>
        <translation>在当前行上方插入空行</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Return</source>
        <translation>Ctrl+Alt+Return</translation>
    </message>
    <message>
        <source>Insert Blank Line Below Current</source>
        <translation>在当前行下方插入空行</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Shift+Return</source>
        <translation>Ctrl+Alt+Shift+Return</translation>
    </message>
    <message>
        <source>Reverse Line Order</source>
        <translation>反转行顺序</translation>
    </message>
    <message>
        <source>Sort Lines Lexicographically Ascending</source>
        <translation>按字典序升序排列行</translation>
    </message>
    <message>
        <source>Sort Lines Lex. Ascending Ignoring Case</source>
        <translation>按字典序升序排列行（忽略大小写）</translation>
    </message>
    <message>
        <source>Sort Lines Lexicographically Descending</source>
        <translation>按字典序降序排列行</translation>
    </message>
    <message>
        <source>Sort Lines Lex. Descending Ignoring Case</source>
        <translation>按字典序降序排列行（忽略大小写）</translation>
    </message>
    <message>
        <source>Set File ReadOnly</source>
        <translation>设置文件只读</translation>
    </message>
    <message>
        <source>Clear File ReadOnly</source>
        <translation>取消文件只读</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Find Prev</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>F4</source>
        <translation>F4</translation>
    </message>
    <message>
        <source>Find In Dir</source>
        <translation>在目录中查找</translation>
    </message>
    <message>
        <source>Ctrl+Shift+D</source>
        <translation>Ctrl+Shift+D</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation>Ctrl+H</translation>
    </message>
    <message>
        <source>Go line</source>
        <translation>跳转到行</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>DirListView</source>
        <translation>目录列表</translation>
    </message>
    <message>
        <source>FileListView</source>
        <translation>文件列表</translation>
    </message>
    <message>
        <source>Search Result</source>
        <translation>查找结果</translation>
    </message>
    <message>
        <source>Window At Top</source>
        <translation>窗口置顶</translation>
    </message>
    <message>
        <source>24x24</source>
        <translation>24x24</translation>
    </message>
    <message>
        <source>24*24-1</source>
        <translation>24*24-1</translation>
    </message>
    <message>
        <source>36x36</source>
        <translation>36x36</translation>
    </message>
    <message>
        <source>36*36*1</source>
        <translation>36*36*1</translation>
    </message>
    <message>
        <source>48x48</source>
        <translation>48x48</translation>
    </message>
    <message>
        <source>Wrap</source>
        <translation>自动换行</translation>
    </message>
    <message>
        <source>Show ToolBar</source>
        <translation>显示工具栏</translation>
    </message>
    <message>
        <source>Show BookMark</source>
        <translation>显示书签</translation>
    </message>
    <message>
        <source>Show ModifyMark(need restart vlx)</source>
        <translation>显示修改标记（需重启 vlx）</translation>
    </message>
    <message>
        <source>Show spaces/tabs</source>
        <translation>显示空格与制表符</translation>
    </message>
    <message>
        <source>Show end of line</source>
        <translation>显示行尾符</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>显示全部</translation>
    </message>
    <message>
        <source>Show Web Addr(Not recommended)</source>
        <translation>显示网址（不推荐）</translation>
    </message>
    <message>
        <source>Encode in GBK</source>
        <translation>以 GBK 编码</translation>
    </message>
    <message>
        <source>Encode in UTF8</source>
        <translation>以 UTF8 编码</translation>
    </message>
    <message>
        <source>Encode in UTF8-BOM</source>
        <translation>以 UTF8-BOM 编码</translation>
    </message>
    <message>
        <source>Encode in UTF16 BE BOM</source>
        <translation>以 UTF16 BE BOM 编码</translation>
    </message>
    <message>
        <source>Encode in UTF16 LE BOM</source>
        <translation>以 UTF16 LE BOM 编码</translation>
    </message>
    <message>
        <source>More ...</source>
        <translation>更多 ...</translation>
    </message>
    <message>
        <source>Convert to GBK</source>
        <translation>转为 GBK 编码</translation>
    </message>
    <message>
        <source>Convert to UTF8</source>
        <translation>转为 UTF8 编码</translation>
    </message>
    <message>
        <source>Convert to UTF8-BOM</source>
        <translation>转为 UTF8-BOM 编码</translation>
    </message>
    <message>
        <source>Convert to UTF16 BE BOM</source>
        <translation>转为 UTF16 BE BOM 编码</translation>
    </message>
    <message>
        <source>Convert to UTF16 LE BOM</source>
        <translation>转为 UTF16 LE BOM 编码</translation>
    </message>
    <message>
        <source>Convert to More </source>
        <translation>转为更多编码 </translation>
    </message>
    <message>
        <source>Batch Convert</source>
        <translation>批量转换编码</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Theme Style</source>
        <translation>主题风格</translation>
    </message>
    <message>
        <source>Define Language</source>
        <translation>自定义语言</translation>
    </message>
    <message>
        <source>Language File Suffix</source>
        <translation>语言文件后缀</translation>
    </message>
    <message>
        <source>Shortcut Key Manager</source>
        <translation>快捷键管理</translation>
    </message>
    <message>
        <source>Open File Using Vlx</source>
        <translation>使用 Vlx 打开文件</translation>
    </message>
    <message>
        <source>Column Block Mode</source>
        <translation>列块模式</translation>
    </message>
    <message>
        <source>Column Block Editing</source>
        <translation>列块编辑</translation>
    </message>
    <message>
        <source>Alt+X</source>
        <translation>Alt+X</translation>
    </message>
    <message>
        <source>MD5/SHA</source>
        <translation>MD5/SHA</translation>
    </message>
    <message>
        <source>Base64/Url</source>
        <translation>Base64/Url</translation>
    </message>
    <message>
        <source>Big File Process</source>
        <translation>大文件处理</translation>
    </message>
    <message>
        <source>Universal file process</source>
        <translation>通用文件处理</translation>
    </message>
    <message>
        <source>Plugin Manager</source>
        <translation>插件管理</translation>
    </message>
    <message>
        <source>File compare</source>
        <translation>文件对比</translation>
    </message>
    <message>
        <source>Dir compare</source>
        <translation>目录对比</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>捐赠</translation>
    </message>
    <message>
        <source>About Feedback Vlx</source>
        <translation>关于与反馈 Vlx</translation>
    </message>
    <message>
        <source>Encode in Big5</source>
        <translation>以 Big5 编码</translation>
    </message>
    <message>
        <source>Encode in Shift_JIS</source>
        <translation>以 Shift_JIS 编码</translation>
    </message>
    <message>
        <source>File List</source>
        <translation>文件列表</translation>
    </message>
    <message>
        <source>restore last open dir ...</source>
        <translation>正在恢复上次打开的目录 ...</translation>
    </message>
    <message>
        <source>restore last open dir finished ...</source>
        <translation>上次打开的目录已恢复 ...</translation>
    </message>
    <message>
        <source>Ln:0 Col:0 Sel:0</source>
        <translation>行:0 列:0 选中:0</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Dir List</source>
        <translation>目录列表</translation>
    </message>
    <message>
        <source>file %1 already open at tab %2</source>
        <translation>文件 %1 已在第 %2 个标签页打开</translation>
    </message>
    <message>
        <source>File %1 open failed，Is the file locked or is there a disk error !</source>
        <translation>文件 %1 打开失败，文件是否被锁定或磁盘出错！</translation>
    </message>
    <message>
        <source>File %1 open success. But Exist Garbled code !</source>
        <translation>文件 %1 打开成功，但存在乱码！</translation>
    </message>
    <message>
        <source>Current Zoom Value is %1%</source>
        <translation>当前缩放比例为 %1%</translation>
    </message>
    <message>
        <source>Zoom: %1%</source>
        <translation>缩放: %1%</translation>
    </message>
    <message>
        <source>Warning:Different screen resolutions ! If the display is chaotic, click the zoom in button on the toolbar.</source>
        <translation>警告：屏幕分辨率不同！如果显示错乱，请点击工具栏上的放大按钮。</translation>
    </message>
    <message>
        <source>Batch Find</source>
        <translation>批量查找</translation>
    </message>
    <message>
        <source>&quot;%1&quot; This file has been modified by another program. Do you want to reload it?</source>
        <translation>“%1” 该文件已被其他程序修改。是否重新加载？</translation>
    </message>
    <message>
        <source>Yes[Reload]</source>
        <translation>是[重新加载]</translation>
    </message>
    <message>
        <source>No[Drop]</source>
        <translation>否[放弃]</translation>
    </message>
    <message>
        <source>No[Not Ask Again]</source>
        <translation>否[不再询问]</translation>
    </message>
    <message>
        <source>The file no longer exists in the editor and has been automatically deleted !</source>
        <translation>该文件已不在编辑器中，已自动删除该行！</translation>
    </message>
    <message>
        <source>File %1 Open Failed</source>
        <translation>文件 %1 打开失败</translation>
    </message>
    <message>
        <source>File %1 
File Size %2 &gt; %3M, How to Open it ?</source>
        <translation>文件 %1 
文件大小 %2 &gt; %3M，如何打开？</translation>
    </message>
    <message>
        <source>Any types (*);;Any types (*.*);;Text files (*.txt);;Python files (*.py);;Json files (*.json);;XML files (*.xml);;Html files (*.html);;JavaScript files (*.js);;h files (*.h);;cpp file(*.cpp);;java files (*.java);;CSharp file (*.cs);;All types (*.*)</source>
        <translation>所有类型 (*);;所有类型 (*.*);;文本文件 (*.txt);;Python 文件 (*.py);;Json 文件 (*.json);;XML 文件 (*.xml);;Html 文件 (*.html);;JavaScript 文件 (*.js);;h 文件 (*.h);;cpp 文件(*.cpp);;java 文件 (*.java);;CSharp 文件 (*.cs);;所有类型 (*.*)</translation>
    </message>
    <message>
        <source>How to Open File ?</source>
        <translation>如何打开文件？</translation>
    </message>
    <message>
        <source>The file is large, so turn off syntax and auto wrap .</source>
        <translation>文件较大，已关闭语法高亮和自动换行。</translation>
    </message>
    <message>
        <source>File %1 Open Finished [Text ReadOnly Mode]</source>
        <translation>文件 %1 打开完成 [文本只读模式]</translation>
    </message>
    <message>
        <source>File %1 Open Finished [Text Mode] Zoom %2%</source>
        <translation>文件 %1 打开完成 [文本模式] 缩放 %2%</translation>
    </message>
    <message>
        <source>File %1 Open Finished [Quick Text ReadOnly Mode]</source>
        <translation>文件 %1 打开完成 [快速文本只读模式]</translation>
    </message>
    <message>
        <source>File %1 Open Finished [Quick Text Mode] Zoom %2%</source>
        <translation>文件 %1 打开完成 [快速文本模式] 缩放 %2%</translation>
    </message>
    <message>
        <source>The ReadOnly document does not allow this operation.</source>
        <translation>只读文档不允许此操作。</translation>
    </message>
    <message>
        <source>Language: %1</source>
        <translation>语言: %1</translation>
    </message>
    <message>
        <source>Ln: %1 Col: %2 Sel: %3</source>
        <translation>行: %1 列: %2 选中: %3</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Ln: %1 Col: %2</source>
        <translation>行: %1 列: %2</translation>
    </message>
    <message>
        <source>Pos: 0x%1 Col: %2 Sel: %3</source>
        <translation>位置: 0x%1 列: %2 选中: %3</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Save All File</source>
        <translation>保存所有文件</translation>
    </message>
    <message>
        <source>Restore Last Temp File %1 Failed</source>
        <translation>恢复上次临时文件 %1 失败</translation>
    </message>
    <message>
        <source>New File Finished [Text Mode] Zoom %1%</source>
        <translation>新建文件完成 [文本模式] 缩放 %1%</translation>
    </message>
    <message>
        <source>Do you want to save changes to before closing?</source>
        <translation>关闭前是否保存修改？</translation>
    </message>
    <message>
        <source>If you don&apos;t save the changes you made in file %1, you&apos;ll lose them forever.</source>
        <translation>如果不保存对文件 %1 所做的修改，这些修改将永久丢失。</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Do not save all</source>
        <translation>全部不保存(&amp;D)</translation>
    </message>
    <message>
        <source>The encoding %1 cannot hold %2 characters of the text of file %3: they would be lost.
Do you want to save it anyway?</source>
        <translation>编码 %1 无法表示文件 %3 文本中的 %2 个字符：保存后它们将丢失。
仍要保存吗？</translation>
    </message>
    <message>
        <source>Save File %1 failed. You may not have write privileges 
Please save as a new file!</source>
        <translation>保存文件 %1 失败。您可能没有写权限
请另存为新文件！</translation>
    </message>
    <message>
        <source>Save File %1 failed. Do you want to remove read-only or apply for administrator permission to continue the operation?</source>
        <translation>保存文件 %1 失败。是否取消只读或申请管理员权限以继续操作？</translation>
    </message>
    <message>
        <source>File %1 clear read only finish!</source>
        <translation>文件 %1 已取消只读！</translation>
    </message>
    <message>
        <source>File %1 clear read only failed!</source>
        <translation>文件 %1 取消只读失败！</translation>
    </message>
    <message>
        <source>Save Swap File %1 failed. Write the target file directly ?</source>
        <translation>保存文件 %1 的交换文件失败。是否直接写入目标文件？</translation>
    </message>
    <message>
        <source>Recover File?</source>
        <translation>恢复文件？</translation>
    </message>
    <message>
        <source>File %1 abnormally closed last time , Restore it ?
If the file recovery is incorrect, you can manually open the backup directory for recovery.</source>
        <translation>文件 %1 上次异常关闭，是否恢复？
如果恢复的内容不正确，可以手动打开备份目录进行恢复。</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Open Backup Dir</source>
        <translation>打开备份目录</translation>
    </message>
    <message>
        <source>Only Text File Can Use it, Current Doc is a Hex File !</source>
        <translation>只有文本文件可以使用，当前文档是十六进制文件！</translation>
    </message>
    <message>
        <source>Big text is saved only once when the file is closed.</source>
        <translation>大文本只在关闭文件时保存一次。</translation>
    </message>
    <message>
        <source>File %1 save finish !</source>
        <translation>文件 %1 保存完成！</translation>
    </message>
    <message>
        <source>Save File &apos;%1&apos;</source>
        <translation>保存文件“%1”</translation>
    </message>
    <message>
        <source>file %1 already open at tab %2, please select other file name.</source>
        <translation>文件 %1 已在第 %2 个标签页打开，请选择其他文件名。</translation>
    </message>
    <message>
        <source>Save File As ...</source>
        <translation>文件另存为 ...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;XML files (*.xml);;h files (*.h);;cpp file (*.cpp);;All types (*.*)</source>
        <translation>文本文件 (*.txt);;XML 文件 (*.xml);;h 文件 (*.h);;cpp 文件 (*.cpp);;所有类型 (*.*)</translation>
    </message>
    <message>
        <source>Rename File As ...</source>
        <translation>重命名文件为 ...</translation>
    </message>
    <message>
        <source>file %1 reanme failed!</source>
        <translation>文件 %1 重命名失败！</translation>
    </message>
    <message>
        <source>Delete File ?</source>
        <translation>删除文件？</translation>
    </message>
    <message>
        <source>Are you sure delete this file %1</source>
        <translation>确定删除文件 %1 吗</translation>
    </message>
    <message>
        <source>Delete File %1 success!</source>
        <translation>删除文件 %1 成功！</translation>
    </message>
    <message>
        <source>Delete File %1 failed!</source>
        <translation>删除文件 %1 失败！</translation>
    </message>
    <message>
        <source>Copy File [%1] Save As File [%2] success !</source>
        <translation>文件 [%1] 的副本另存为 [%2] 成功！</translation>
    </message>
    <message>
        <source>Copy File [%1] Save As File [%2] failed !</source>
        <translation>文件 [%1] 的副本另存为 [%2] 失败！</translation>
    </message>
    <message>
        <source>File %1 set read only finish!</source>
        <translation>文件 %1 已设为只读！</translation>
    </message>
    <message>
        <source>File %1 set read only failed!</source>
        <translation>文件 %1 设为只读失败！</translation>
    </message>
    <message>
        <source>Close Current Document</source>
        <translation>关闭当前文档</translation>
    </message>
    <message>
        <source>Close Non-Current documents</source>
        <translation>关闭非当前文档</translation>
    </message>
    <message>
        <source>Close Left All</source>
        <translation>关闭左侧全部文档</translation>
    </message>
    <message>
        <source>Close Right All</source>
        <translation>关闭右侧全部文档</translation>
    </message>
    <message>
        <source>Move Out As New Window</source>
        <translation>移出为新窗口</translation>
    </message>
    <message>
        <source>Move To Win</source>
        <translation>移动到窗口</translation>
    </message>
    <message>
        <source>To Main Win 0</source>
        <translation>到主窗口 0</translation>
    </message>
    <message>
        <source>To Sub Win %1</source>
        <translation>到子窗口 %1</translation>
    </message>
    <message>
        <source>Show File in Explorer...</source>
        <translation>在文件管理器中显示...</translation>
    </message>
    <message>
        <source>Cmd in Explorer...</source>
        <translation>在此处打开终端...</translation>
    </message>
    <message>
        <source>Locate File in Dir Window</source>
        <translation>在目录窗口中定位文件</translation>
    </message>
    <message>
        <source>Copy Path To Clipboard</source>
        <translation>复制路径到剪贴板</translation>
    </message>
    <message>
        <source>Rename Current Document </source>
        <translation>重命名当前文档 </translation>
    </message>
    <message>
        <source>Current Document Sava as...</source>
        <translation>当前文档另存为...</translation>
    </message>
    <message>
        <source>Delete This File </source>
        <translation>删除此文件 </translation>
    </message>
    <message>
        <source>Reload With Text Mode</source>
        <translation>以文本模式重新加载</translation>
    </message>
    <message>
        <source>Reload With Quick Text Mode</source>
        <translation>以快速文本模式重新加载</translation>
    </message>
    <message>
        <source>Force Reload With Normal Text</source>
        <translation>强制以普通文本重新加载</translation>
    </message>
    <message>
        <source>Reload With Hex Mode</source>
        <translation>以十六进制模式重新加载</translation>
    </message>
    <message>
        <source>Reload File</source>
        <translation>重新加载文件</translation>
    </message>
    <message>
        <source>Add To Favorites</source>
        <translation>添加到收藏夹</translation>
    </message>
    <message>
        <source>Select Left Cmp File</source>
        <translation>选为左侧对比文件</translation>
    </message>
    <message>
        <source>Select Right Cmp File</source>
        <translation>选为右侧对比文件</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Cycle Auto Save</source>
        <translation>定时自动保存</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>word highlight(F8)</source>
        <translation>单词高亮(F8)</translation>
    </message>
    <message>
        <source>clear all highlight(F7)</source>
        <translation>清除所有高亮(F7)</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>自动换行</translation>
    </message>
    <message>
        <source>Show Blank</source>
        <translation>显示空白字符</translation>
    </message>
    <message>
        <source>Indent Guide</source>
        <translation>缩进参考线</translation>
    </message>
    <message>
        <source>Pre Hex Page</source>
        <translation>上一十六进制页</translation>
    </message>
    <message>
        <source>Next Hex Page</source>
        <translation>下一十六进制页</translation>
    </message>
    <message>
        <source>Goto Hex Page</source>
        <translation>跳转到十六进制页</translation>
    </message>
    <message>
        <source>File Compare</source>
        <translation>文件对比</translation>
    </message>
    <message>
        <source>Dir Compare</source>
        <translation>目录对比</translation>
    </message>
    <message>
        <source>Bin Compare</source>
        <translation>二进制对比</translation>
    </message>
    <message>
        <source>Start Macro Record</source>
        <translation>开始录制宏</translation>
    </message>
    <message>
        <source>End Macro Record</source>
        <translation>结束录制宏</translation>
    </message>
    <message>
        <source>Play Macro Record(Alt+F5)</source>
        <translation>回放宏(Alt+F5)</translation>
    </message>
    <message>
        <source>Run Macro By Name</source>
        <translation>按名称运行宏</translation>
    </message>
    <message>
        <source>Save Macro Record</source>
        <translation>保存录制的宏</translation>
    </message>
    <message>
        <source>Top Windows</source>
        <translation>窗口置顶</translation>
    </message>
    <message>
        <source>Cycle autosave on ...</source>
        <translation>已开启定时自动保存 ...</translation>
    </message>
    <message>
        <source>Cycle autosave off ...</source>
        <translation>已关闭定时自动保存 ...</translation>
    </message>
    <message>
        <source>Recurring automatic save of files, completed.</source>
        <translation>定时自动保存文件已完成。</translation>
    </message>
    <message>
        <source>Max Favorites file is 20, please clean first !</source>
        <translation>收藏文件最多 20 个，请先清理！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Clear open list history ?</source>
        <translation>清除最近打开文件的历史记录？</translation>
    </message>
    <message>
        <source>The unsaved text of %1 cannot be kept for the next start.</source>
        <translation>%1 中未保存的文本无法保留到下次启动。</translation>
    </message>
    <message>
        <source>The mode of the current document does not allow this operation.</source>
        <translation>当前文档的模式不允许此操作。</translation>
    </message>
    <message>
        <source>Set/Remove BookMark</source>
        <translation>设置/取消书签</translation>
    </message>
    <message>
        <source>Next BookMark</source>
        <translation>下一个书签</translation>
    </message>
    <message>
        <source>Prev BookMark</source>
        <translation>上一个书签</translation>
    </message>
    <message>
        <source>ClearAll BookMark</source>
        <translation>清除全部书签</translation>
    </message>
    <message>
        <source>Cut BookMark Lines</source>
        <translation>剪切书签行</translation>
    </message>
    <message>
        <source>Copy BookMark Lines</source>
        <translation>复制书签行</translation>
    </message>
    <message>
        <source>Paste BookMark Lines</source>
        <translation>粘贴到书签行</translation>
    </message>
    <message>
        <source>Delete BookMark Lines</source>
        <translation>删除书签行</translation>
    </message>
    <message>
        <source>Delete UnBookMark Lines</source>
        <translation>删除非书签行</translation>
    </message>
    <message>
        <source>Clip BookMark</source>
        <translation>反转书签</translation>
    </message>
    <message>
        <source>Color %1</source>
        <translation>颜色 %1</translation>
    </message>
    <message>
        <source>No More undo !</source>
        <translation>没有更多可撤销的操作！</translation>
    </message>
    <message>
        <source>No More redo !</source>
        <translation>没有更多可重做的操作！</translation>
    </message>
    <message>
        <source>Column Edit Mode Tips</source>
        <translation>列编辑模式提示</translation>
    </message>
    <message>
        <source>&quot;ALT+Mouse Click&quot; or &quot;Alt+Shift+Arrow keys&quot; Switch to mode!</source>
        <translation>&quot;ALT+鼠标点击&quot;或&quot;Alt+Shift+方向键&quot;切换到该模式！</translation>
    </message>
    <message>
        <source>Warnning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Last time VLX was likely to have exited abnormally.
Do you want to open the temporary directory and try to find the backup file?</source>
        <translation>上次 VLX 可能异常退出。
是否打开临时目录，尝试查找备份文件？</translation>
    </message>
    <message>
        <source>Restore Last Temp File %1 Failed. Notice: The file no longer exists ! Please close the current editing box directly.</source>
        <translation>恢复上次的临时文件 %1 失败。注意：该文件已不存在！请直接关闭当前编辑框。</translation>
    </message>
    <message>
        <source>This file is relatively large, and automatic line wrapping may be slow. 
Do you want to enable automatic line wrapping?</source>
        <translation>该文件较大，自动换行可能较慢。
是否启用自动换行？</translation>
    </message>
    <message>
        <source>Please Restart Vlx</source>
        <translation>请重启 Vlx</translation>
    </message>
    <message>
        <source>Please restart the software, otherwise modifying the border markings may not display properly!</source>
        <translation>请重启软件，否则修改边栏标记可能无法正常显示！</translation>
    </message>
    <message>
        <source>Go to line</source>
        <translation>跳转到行</translation>
    </message>
    <message>
        <source>Line Num:</source>
        <translation>行号：</translation>
    </message>
    <message>
        <source>out of file line range,mar line num is %1 !</source>
        <translation>超出文件行范围，最大行号是 %1 ！</translation>
    </message>
    <message>
        <source>Save File?</source>
        <translation>保存文件？</translation>
    </message>
    <message>
        <source>File %1 was modifyed , Save it ?</source>
        <translation>文件 %1 已修改，是否保存？</translation>
    </message>
    <message>
        <source>reload file %1 failed !</source>
        <translation>重新加载文件 %1 失败！</translation>
    </message>
    <message>
        <source>Reload file with encode %1 finish !</source>
        <translation>以编码 %1 重新加载文件完成！</translation>
    </message>
    <message>
        <source>Current Doc Type Can Not Use it !</source>
        <translation>当前文档类型不能使用该功能！</translation>
    </message>
    <message>
        <source>File too large !</source>
        <translation>文件太大！</translation>
    </message>
    <message>
        <source>Please use tools -&gt; Big File Processor !</source>
        <translation>请使用 工具 -&gt; 大文件处理！</translation>
    </message>
    <message>
        <source>Convert end of line In progress, please wait ...</source>
        <translation>正在转换行尾，请稍候……</translation>
    </message>
    <message>
        <source>Convert end of line finish.</source>
        <translation>行尾转换完成。</translation>
    </message>
    <message>
        <source>Close File</source>
        <translation>关闭文件</translation>
    </message>
    <message>
        <source>The file %1 
has been deleted. Do you want to close the current editing box ?</source>
        <translation>文件 %1 
已被删除。是否关闭当前编辑框？</translation>
    </message>
    <message>
        <source>Reloading drops the unsaved changes of this document.</source>
        <translation>重新加载将丢弃此文档未保存的修改。</translation>
    </message>
    <message>
        <source>The file has been deleted externally, whether to keep the current document?</source>
        <translation>文件已在外部被删除，是否保留当前文档？</translation>
    </message>
    <message>
        <source>reload file %1 success !</source>
        <translation>重新加载文件 %1 成功！</translation>
    </message>
    <message>
        <source>File %1 has unsaved changes. Reload it from disk and lose them?</source>
        <translation>文件 %1 有未保存的修改。要从磁盘重新加载并丢弃这些修改吗？</translation>
    </message>
    <message>
        <source>The currently file %1 is already in text mode</source>
        <translation>当前文件 %1 已经是文本模式</translation>
    </message>
    <message>
        <source>The currently file %1 is already in bin mode</source>
        <translation>当前文件 %1 已经是二进制模式</translation>
    </message>
    <message>
        <source>The file 
%1 is too large to open in fast mode.</source>
        <translation>文件 
%1 太大，无法以快速模式打开。</translation>
    </message>
    <message>
        <source>Files larger than 500MB cannot be opened in regular text mode!</source>
        <translation>大于 500MB 的文件不能以普通文本模式打开！</translation>
    </message>
    <message>
        <source>The session could not be written to %1. The window stays open.</source>
        <translation>无法将会话写入 %1，窗口保持打开。</translation>
    </message>
    <message>
        <source>File %1 was changed after the last session; its unsaved text is kept in %2</source>
        <translation>文件 %1 在上次会话之后被修改；其未保存的文本保存在 %2</translation>
    </message>
    <message>
        <source>Vlx Version %1 (date %2)</source>
        <translation>Vlx 版本 %1 (日期 %2)</translation>
    </message>
    <message>
        <source>New Version Found . Click Home to download !</source>
        <translation>发现新版本，请点击主页下载！</translation>
    </message>
    <message>
        <source>Can not play ! Current macro is recording or no macro exist ! </source>
        <translation>无法播放！当前宏正在录制或没有宏！</translation>
    </message>
    <message>
        <source>Macro played; %1 step(s) it cannot play were skipped.</source>
        <translation>宏已播放；跳过了 %1 个无法播放的步骤。</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>关闭窗口</translation>
    </message>
    <message>
        <source>File %1 Open Finished [Hex ReayOnly Mode]</source>
        <translation>文件 %1 打开完成 [十六进制只读模式]</translation>
    </message>
    <message>
        <source>Current offset is %1 , load Contens Size is %2, File Total Size is %3</source>
        <translation>当前偏移 %1，加载内容大小 %2，文件总大小 %3</translation>
    </message>
    <message>
        <source>Use the slider on the right to switch blocks or file position .</source>
        <translation>使用右侧的滑块切换块或文件位置。</translation>
    </message>
    <message>
        <source>no more pre pos</source>
        <translation>没有上一个位置</translation>
    </message>
    <message>
        <source>The Last Page ! Current offset is %1 , load Contens Size is %2, File Total Size is %3</source>
        <translation>已是最后一页！当前偏移 %1，加载内容大小 %2，文件总大小 %3</translation>
    </message>
    <message>
        <source>no more next pos</source>
        <translation>没有下一个位置</translation>
    </message>
    <message>
        <source>Only Hex File Can Use it, Current Doc not a Hex File !</source>
        <translation>只有十六进制文件可以使用，当前文档不是十六进制文件！</translation>
    </message>
    <message>
        <source>Error file offset addr , please check !</source>
        <translation>文件偏移地址错误，请检查！</translation>
    </message>
    <message>
        <source>File Size is %1, addr %2 is exceeds file size</source>
        <translation>文件大小为 %1，地址 %2 超出文件大小</translation>
    </message>
    <message>
        <source>Current Text Doc Can Not Use it !</source>
        <translation>当前文本文档不能使用该功能！</translation>
    </message>
    <message>
        <source>Hex File Modify success !</source>
        <translation>十六进制文件修改成功！</translation>
    </message>
    <message>
        <source>Find result</source>
        <translation>查找结果</translation>
    </message>
    <message>
        <source>Find result - %1 hit</source>
        <translation>查找结果 - 命中 %1 次</translation>
    </message>
    <message>
        <source>The result failed to be located. It may no longer exist after content modifications.!</source>
        <translation>定位结果失败，内容修改后它可能已不存在。！</translation>
    </message>
    <message>
        <source>file %1 was not exists !</source>
        <translation>文件 %1 不存在！</translation>
    </message>
    <message>
        <source>Automatic save of %1 failed: %2</source>
        <translation>自动保存 %1 失败：%2</translation>
    </message>
    <message>
        <source>The encoding %1 cannot hold %2 characters of the text</source>
        <translation>编码 %1 无法容纳文本中的 %2 个字符</translation>
    </message>
    <message>
        <source>The text of %1 was not restored, so it is not saved.</source>
        <translation>%1 的文本未能恢复，因此不保存。</translation>
    </message>
    <message>
        <source>Document %1 is not saved in a file yet.</source>
        <translation>文档 %1 尚未保存为文件。</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 是文件夹，不是文件。</translation>
    </message>
    <message>
        <source>Close ?</source>
        <translation>关闭？</translation>
    </message>
    <message>
        <source>already has child window open, close all ?</source>
        <translation>还有打开的子窗口，全部关闭吗？</translation>
    </message>
    <message>
        <source>The copy %1 of the document to compare could not be written.</source>
        <translation>无法写入要对比的文档副本 %1。</translation>
    </message>
    <message>
        <source>notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>file path not exist, remove recent record!</source>
        <translation>文件路径不存在，删除该最近记录！</translation>
    </message>
    <message>
        <source>Do you want to save changes to big file 
%1 ? It takes some time to complete the save.</source>
        <translation>是否保存对大文件 
%1 的修改？保存需要一些时间。</translation>
    </message>
    <message>
        <source>All types(*.*)</source>
        <translation>所有类型(*.*)</translation>
    </message>
    <message>
        <source>The save of %1 was cancelled; the file is unchanged.</source>
        <translation>%1 的保存已取消；文件未改变。</translation>
    </message>
    <message>
        <source>The document %1 is busy copying its selection; close it afterwards.</source>
        <translation>文档 %1 正在复制选中内容；请稍后再关闭。</translation>
    </message>
    <message>
        <source>Save New file</source>
        <translation>保存新文件</translation>
    </message>
    <message>
        <source>You have copied a large amount of content into the file %1.
Please save the file first. Do you want to save it?</source>
        <translation>您向文件 %1 中复制了大量内容。
请先保存该文件。是否保存？</translation>
    </message>
    <message>
        <source>There are special long lines in the file %1, 
automatically opening in quick mode.</source>
        <translation>文件 %1 中有特别长的行，
已自动以快速模式打开。</translation>
    </message>
    <message>
        <source>The file %1 could not be read again, or its reading was cancelled; its tab is closed.</source>
        <translation>无法重新读取文件 %1，或读取已被取消；其标签页已关闭。</translation>
    </message>
    <message>
        <source>The file %1 was already open in the editor !</source>
        <translation>文件 %1 已经在编辑器中打开！</translation>
    </message>
    <message>
        <source>Current Block id %1, file offset is %2, line nums is %3 - %4 load Contens Size is %5, File Total Size is %6 . Warning:exist garbled code !</source>
        <translation>当前块序号 %1，文件偏移 %2，行号 %3 - %4，加载内容大小 %5，文件总大小 %6 。警告：存在乱码！</translation>
    </message>
    <message>
        <source>Current Block id %1, file offset is %2, line nums is %3 - %4 load Contens Size is %5, File Total Size is %6.</source>
        <translation>当前块序号 %1，文件偏移 %2，行号 %3 - %4，加载内容大小 %5，文件总大小 %6。</translation>
    </message>
    <message>
        <source>The First Page ! </source>
        <translation>已是第一页！</translation>
    </message>
    <message>
        <source>The Last Page ! </source>
        <translation>已是最后一页！</translation>
    </message>
    <message>
        <source>Open Big file %1 failed !</source>
        <translation>打开大文件 %1 失败！</translation>
    </message>
    <message>
        <source>The terminal gnome-terminal could not be started in %1.</source>
        <translation>无法在 %1 中启动终端 gnome-terminal。</translation>
    </message>
    <message>
        <source>File %1 printing, please wait ... !</source>
        <translation>文件 %1 正在打印，请稍候……！</translation>
    </message>
    <message>
        <source>File %1 print finished !</source>
        <translation>文件 %1 打印完成！</translation>
    </message>
    <message>
        <source>it is open in a super big text window</source>
        <translation>它在超大文本窗口中打开着</translation>
    </message>
    <message>
        <source>it has unsaved edits in the editor</source>
        <translation>它在编辑器中有未保存的修改</translation>
    </message>
    <message>
        <source>it is open as quick text</source>
        <translation>它以快速文本模式打开着</translation>
    </message>
    <message>
        <source>it is open as a big text in blocks</source>
        <translation>它以大文本分块模式打开着</translation>
    </message>
    <message>
        <source>it is open in the hex view</source>
        <translation>它在十六进制视图中打开着</translation>
    </message>
    <message>
        <source>it is open in the editor</source>
        <translation>它在编辑器中打开着</translation>
    </message>
    <message>
        <source>%1 changed on disk since it was read</source>
        <translation>%1 在读取之后已在磁盘上被修改</translation>
    </message>
    <message>
        <source>%1 is not writable</source>
        <translation>%1 不可写</translation>
    </message>
    <message>
        <source>Cannot Close</source>
        <translation>不能关闭</translation>
    </message>
    <message>
        <source>The Tarnis script is still running. Please stop it first!</source>
        <translation>当前Tarnis 脚本还在运行，请先中断脚本执行！</translation>
    </message>
    <message>
        <source>load plugin in dir %1 success, plugin num %2</source>
        <translation>加载目录 %1 中的插件成功，插件数量 %2</translation>
    </message>
    <message>
        <source>plugin %1 load failed !</source>
        <translation>插件 %1 加载失败！</translation>
    </message>
    <message>
        <source>Vlx Ftp</source>
        <translation>Vlx Ftp</translation>
    </message>
    <message>
        <source>Only the main window can show the Tarnis console</source>
        <translation>只有主窗口才能显示tarnis控制台</translation>
    </message>
    <message>
        <source>Tarnis</source>
        <translation>Tarnis</translation>
    </message>
    <message>
        <source>A tool window is still working; wait until it ends or cancel it first !</source>
        <translation>有工具窗口仍在工作；请等待其结束或先取消！</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Loading Dir %1</source>
        <translation>正在加载目录 %1</translation>
    </message>
    <message>
        <source>Load Dir %1 Finished .</source>
        <translation>目录 %1 加载完成 。</translation>
    </message>
    <message>
        <source>Dir %1 is empty !</source>
        <translation>目录 %1 为空！</translation>
    </message>
    <message>
        <source>Dir %1 Not Empty. Can&apos;t delete it !</source>
        <translation>目录 %1 非空，不能删除！</translation>
    </message>
    <message>
        <source>Delete Dir %1 failed !</source>
        <translation>删除目录 %1 失败！</translation>
    </message>
    <message>
        <source>Delete File %1 failed !</source>
        <translation>删除文件 %1 失败！</translation>
    </message>
</context>
</TS>
