<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutVlxClass</name>
    <message>
        <source>About Vellox</source>
        <translation>关于 Vellox</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Feedback: &lt;a href=&quot;https://parivex.example.org/feedback&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;https://parivex.example.org/feedback&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;反馈：&lt;a href=&quot;https://parivex.example.org/feedback&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;https://parivex.example.org/feedback&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Home: &lt;a href=&quot;https://parivex.example.org&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;https://parivex.example.org&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;主页：&lt;a href=&quot;https://parivex.example.org&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;https://parivex.example.org&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Latest: &lt;a href=&quot;https://parivex.example.org/releases/latest&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;https://parivex.example.org/releases/latest&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;最新版本：&lt;a href=&quot;https://parivex.example.org/releases/latest&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;https://parivex.example.org/releases/latest&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Vlx Software Declaration</source>
        <translation>Vlx 软件声明</translation>
    </message>
    <message>
        <source>Please download Vlx only from its official code-hosting pages: copies from elsewhere may have been altered.
Vlx is a fast, lightweight and free text editor without advertising, that also compares and synchronises files and folders.</source>
        <translation>请只从 Vlx 官方代码托管页面下载本软件：其他来源的副本可能已被篡改。
Vlx 是一款快速、轻量、免费且无广告的文本编辑器，还能对比和同步文件与文件夹。</translation>
    </message>
    <message>
        <source>Author&apos;s Public Account</source>
        <translation>作者公众号</translation>
    </message>
    <message>
        <source>Scan the code below to follow the author&apos;s public account: report problems and requests, and hear of new features first.</source>
        <translation>扫描下方二维码关注作者公众号：反馈问题和需求，并第一时间了解新功能。</translation>
    </message>
    <message>
        <source>Donate Author</source>
        <translation>捐赠作者</translation>
    </message>
    <message>
        <source>Okay</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CodeSetClass</name>
    <message>
        <source>New File Default Text Code</source>
        <translation>新建文件默认编码</translation>
    </message>
    <message>
        <source>UTF8</source>
        <translation>UTF8</translation>
    </message>
    <message>
        <source>UTF8-BOM</source>
        <translation>UTF8-BOM</translation>
    </message>
    <message>
        <source>GBK 18030</source>
        <translation>GBK 18030</translation>
    </message>
    <message>
        <source>BIG5</source>
        <translation>BIG5</translation>
    </message>
    <message>
        <source>Shift-JIS</source>
        <translation>Shift-JIS</translation>
    </message>
    <message>
        <source>Code Check Order When Open</source>
        <translation>打开时编码检测顺序</translation>
    </message>
    <message>
        <source>Open File Default Code When Check Fail</source>
        <translation>检测失败时打开文件的默认编码</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source> Line Breaks</source>
        <translation> 换行符</translation>
    </message>
    <message>
        <source>Windows (\r\n)</source>
        <translation>Windows (\r\n)</translation>
    </message>
    <message>
        <source>Linux (\n)</source>
        <translation>Linux (\n)</translation>
    </message>
    <message>
        <source>File Default Language:</source>
        <translation>文件默认语言：</translation>
    </message>
</context>
<context>
    <name>DocTypeListView</name>
    <message>
        <source>Support file </source>
        <translation>支持的文件 </translation>
    </message>
    <message>
        <source>-&gt;</source>
        <translation>-&gt;</translation>
    </message>
    <message>
        <source>&lt;-</source>
        <translation>&lt;-</translation>
    </message>
    <message>
        <source>Custom extension</source>
        <translation>自定义扩展名</translation>
    </message>
    <message>
        <source>add Custom extension</source>
        <translation>添加自定义扩展名</translation>
    </message>
    <message>
        <source>input file ext()</source>
        <translation>输入文件扩展名()</translation>
    </message>
    <message>
        <source>ext (Split With :)</source>
        <translation>扩展名（用 : 分隔）</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Not added: %1. A file extension may not hold &quot;|&quot; or a blank.</source>
        <translation>未添加：%1。文件扩展名不能含有“|”或空白。</translation>
    </message>
</context>
<context>
    <name>DonateClass</name>
    <message>
        <source>Donate Me</source>
        <translation>捐赠我</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;If Vlx is useful to you, please support its development with a donation through either of the two payment services below.&lt;/p&gt;&lt;p&gt;The author is busy making a living and has no time to improve Vlx.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;如果 Vlx 对您有用，请通过下方两种支付方式中的任意一种捐赠，支持它的开发。&lt;/p&gt;&lt;p&gt;作者忙于生计，没有时间改进 Vlx。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>MacroRecordList</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The macro was not saved: %1</source>
        <translation>宏未保存：%1</translation>
    </message>
</context>
<context>
    <name>MacroRecordListClass</name>
    <message>
        <source>MacroRecordList</source>
        <translation>保存宏</translation>
    </message>
    <message>
        <source>Current Macro Name:</source>
        <translation>当前宏名称：</translation>
    </message>
    <message>
        <source>Save Macro</source>
        <translation>保存宏</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>OptionsView</name>
    <message>
        <source>OptionsView</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>File Correlation</source>
        <translation>文件关联</translation>
    </message>
    <message>
        <source>Compare File Types</source>
        <translation>对比文件类型</translation>
    </message>
    <message>
        <source>Text And Fonts</source>
        <translation>文本和字体</translation>
    </message>
    <message>
        <source>Save And Restore</source>
        <translation>保存和恢复</translation>
    </message>
    <message>
        <source>Code Set</source>
        <translation>编码设置</translation>
    </message>
    <message>
        <source>Find Option</source>
        <translation>查找选项</translation>
    </message>
</context>
<context>
    <name>RunMacroWin</name>
    <message>
        <source>Delete this Macro</source>
        <translation>删除此宏</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The macro list was not saved: %1</source>
        <translation>宏列表未保存：%1</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>删除？</translation>
    </message>
    <message>
        <source>Delete [ %1 ] Macro ?</source>
        <translation>删除宏 [ %1 ] ？</translation>
    </message>
</context>
<context>
    <name>RunMacroWinClass</name>
    <message>
        <source>RunMacroWin</source>
        <translation>运行宏</translation>
    </message>
    <message>
        <source>Macro Record List:</source>
        <translation>宏记录列表：</translation>
    </message>
    <message>
        <source>Run Times:</source>
        <translation>运行次数：</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>SaveRestoreWin</name>
    <message>
        <source>Open Directory</source>
        <translation>打开目录</translation>
    </message>
    <message>
        <source>Export Abort</source>
        <translation>导出中止</translation>
    </message>
    <message>
        <source>Exoprt Failed ! Dst dir path is %1 .</source>
        <translation>导出失败！目标目录为 %1 。</translation>
    </message>
    <message>
        <source>Export Error</source>
        <translation>导出错误</translation>
    </message>
    <message>
        <source>Create Exoprt dir %1 failed, Please check the file path permissions .</source>
        <translation>创建导出目录 %1 失败，请检查文件路径权限。</translation>
    </message>
    <message>
        <source>Export Finished</source>
        <translation>导出完成</translation>
    </message>
    <message>
        <source>The configuration files has been Export to %1 !</source>
        <translation>配置文件已导出到 %1 ！</translation>
    </message>
    <message>
        <source>Import Setting Error</source>
        <translation>导入设置错误</translation>
    </message>
    <message>
        <source>No file %1 were found, this dir may not be a configuration file directory .</source>
        <translation>没有找到文件 %1，该目录可能不是配置文件目录。</translation>
    </message>
    <message>
        <source>Import Failed</source>
        <translation>导入失败</translation>
    </message>
    <message>
        <source>Import from %1 to %2 failed !</source>
        <translation>从 %1 导入到 %2 失败！</translation>
    </message>
    <message>
        <source>Import Finished</source>
        <translation>导入完成</translation>
    </message>
    <message>
        <source>The configuration %1 files has been imported !</source>
        <translation>配置文件 %1 已导入！</translation>
    </message>
    <message>
        <source>Restart Vlx</source>
        <translation>重启 Vlx</translation>
    </message>
    <message>
        <source>The imported configuration will take effect after Vlx restarting.</source>
        <translation>导入的配置将在 Vlx 重启后生效。</translation>
    </message>
</context>
<context>
    <name>SaveRestoreWinClass</name>
    <message>
        <source>Save Or Restore Options</source>
        <translation>保存或恢复选项</translation>
    </message>
    <message>
        <source>Restore files opened on close</source>
        <translation>关闭时保存打开的文件，下次恢复</translation>
    </message>
    <message>
        <source>Open Temp Dir</source>
        <translation>打开临时目录</translation>
    </message>
    <message>
        <source>Restore dirs opened on close</source>
        <translation>关闭时保存打开的目录，下次恢复</translation>
    </message>
    <message>
        <source>Always prompt to save files when closing windows</source>
        <translation>关闭窗口时总是提示保存文件</translation>
    </message>
    <message>
        <source>Clear openfile list record on close</source>
        <translation>关闭时清除打开文件记录</translation>
    </message>
    <message>
        <source>Pop up prompt when file is modified externally(Restart required)</source>
        <translation>文件被外部修改时弹出提示（需要重启）</translation>
    </message>
    <message>
        <source>Prompt when activation</source>
        <translation>激活时提示</translation>
    </message>
    <message>
        <source>Direct prompt</source>
        <translation>立即提示</translation>
    </message>
    <message>
        <source>Cycle auto save</source>
        <translation>定时自动保存</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>System Options</source>
        <translation>系统选项</translation>
    </message>
    <message>
        <source>Add Vlx to the system right-click menu</source>
        <translation>将 Vlx 添加到系统右键菜单</translation>
    </message>
    <message>
        <source>Export Or Import Set</source>
        <translation>导出或导入设置</translation>
    </message>
    <message>
        <source>Export Set Files</source>
        <translation>导出设置文件</translation>
    </message>
    <message>
        <source>Import Set Files</source>
        <translation>导入设置文件</translation>
    </message>
</context>
<context>
    <name>SettingsCopy</name>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 不是文件夹</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 已经存在</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 不是普通文件</translation>
    </message>
    <message>
        <source>%1 and %2 are the same folder or one lies inside the other</source>
        <translation>%1 与 %2 是同一个文件夹，或其中一个位于另一个之内</translation>
    </message>
</context>
<context>
    <name>SettingsFileCheck</name>
    <message>
        <source>%1 is not a settings file: it holds bytes that are not text</source>
        <translation>%1 不是设置文件：其中含有非文本的字节</translation>
    </message>
    <message>
        <source>%1 is not a settings file: a line of it cannot be read</source>
        <translation>%1 不是设置文件：其中有一行无法读取</translation>
    </message>
    <message>
        <source>%1 holds no readable &quot;%2&quot;</source>
        <translation>%1 中没有可读取的“%2”</translation>
    </message>
</context>
<context>
    <name>ShortcutKeyEditWin</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>input right key !</source>
        <translation>请输入正确的按键！</translation>
    </message>
</context>
<context>
    <name>ShortcutKeyEditWinClass</name>
    <message>
        <source>ShortcutKeyEditWin</source>
        <translation>修改快捷键</translation>
    </message>
    <message>
        <source>Current Key Sequence:</source>
        <translation>当前快捷键：</translation>
    </message>
    <message>
        <source>New Key Sequence:</source>
        <translation>新快捷键：</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>ShortcutKeyMgr</name>
    <message>
        <source>New File</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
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
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>全部关闭</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Dir Find</source>
        <translation>目录查找</translation>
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
        <source>reload file</source>
        <translation>重新加载文件</translation>
    </message>
    <message>
        <source>Add/Del Line Comment</source>
        <translation>添加/删除行注释</translation>
    </message>
    <message>
        <source>Add Block Comment</source>
        <translation>添加块注释</translation>
    </message>
    <message>
        <source>Del Block Comment</source>
        <translation>删除块注释</translation>
    </message>
    <message>
        <source>Fold Level %1</source>
        <translation>折叠第 %1 级</translation>
    </message>
    <message>
        <source>UNFold Level %1</source>
        <translation>展开第 %1 级</translation>
    </message>
    <message>
        <source>Double Click To Modify</source>
        <translation>双击修改</translation>
    </message>
    <message>
        <source>Can&apos;t Modify</source>
        <translation>不可修改</translation>
    </message>
    <message>
        <source>row %1 shortcut key &apos;%2&apos; can&apos;t modify !</source>
        <translation>第 %1 行的快捷键“%2”不可修改！</translation>
    </message>
    <message>
        <source>modify canceled !</source>
        <translation>已取消修改！</translation>
    </message>
    <message>
        <source>conflict error! &apos;%1&apos; Already exist at row %2</source>
        <translation>冲突错误！“%1”已存在于第 %2 行</translation>
    </message>
    <message>
        <source>conflict error! &apos;%1&apos; Already exist at qscint row %2</source>
        <translation>冲突错误！“%1”已存在于编辑器命令第 %2 行</translation>
    </message>
    <message>
        <source>conflict error! &apos;%1&apos; Already exist at menu &apos;%2&apos;</source>
        <translation>冲突错误！“%1”已被菜单项“%2”使用</translation>
    </message>
    <message>
        <source>error:modify row %1 to &apos;%2&apos; shortcut key failed !</source>
        <translation>错误：将第 %1 行的快捷键修改为“%2”失败！</translation>
    </message>
    <message>
        <source>modify row %1 to &apos;%2&apos; shortcut key success!</source>
        <translation>已将第 %1 行的快捷键修改为“%2”！</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Are you sure reset shortcut key ? (Need to restart Vlx)</source>
        <translation>确定要重置快捷键吗？（需要重启 Vlx）</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Reset shortcut key failed: %1</source>
        <translation>重置快捷键失败：%1</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Reset shortcut key success , please restart Vlx !</source>
        <translation>快捷键已重置，请重启 Vlx ！</translation>
    </message>
</context>
<context>
    <name>ShortcutKeyMgrClass</name>
    <message>
        <source>ShortcutKeyMgr</source>
        <translation>快捷键管理</translation>
    </message>
    <message>
        <source>Vlx Shortcut</source>
        <translation>Vlx 快捷键</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>Shortcut Key</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Qscint Shortcut</source>
        <translation>编辑器快捷键</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>TextEditSetWin</name>
    <message>
        <source>Tab Setting</source>
        <translation>制表符设置</translation>
    </message>
    <message>
        <source>Set Tab Length</source>
        <translation>制表符宽度</translation>
    </message>
    <message>
        <source>Space Replacement Tab</source>
        <translation>用空格代替制表符</translation>
    </message>
    <message>
        <source>Big Text Size</source>
        <translation>大文本大小</translation>
    </message>
    <message>
        <source>Files larger than this size will be loaded in chunks.</source>
        <translation>大于此大小的文件将分块加载。</translation>
    </message>
    <message>
        <source>Exceed(MB)</source>
        <translation>超过(MB)</translation>
    </message>
    <message>
        <source>(10-200MB)</source>
        <translation>(10-200MB)</translation>
    </message>
    <message>
        <source>Font Setting</source>
        <translation>字体设置</translation>
    </message>
    <message>
        <source>Txt File Font:</source>
        <translation>Txt 文件字体：</translation>
    </message>
    <message>
        <source> Set</source>
        <translation> 设置</translation>
    </message>
    <message>
        <source>App Ui Font</source>
        <translation>界面字体</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Format Setting</source>
        <translation>格式设置</translation>
    </message>
    <message>
        <source>Enable Auto Prompt</source>
        <translation>启用自动补全提示</translation>
    </message>
    <message>
        <source>Txt Enables NewLine Auto indentation</source>
        <translation>Txt 文件换行自动缩进</translation>
    </message>
    <message>
        <source>The App Font</source>
        <translation>界面字体</translation>
    </message>
</context>
<context>
    <name>VlxFileAssociation</name>
    <message>
        <source>in effect</source>
        <translation>已生效</translation>
    </message>
    <message>
        <source>Add New File Association</source>
        <translation>添加新的文件关联</translation>
    </message>
    <message>
        <source>Please Input file extension (Multiple separated by :)</source>
        <translation>请输入文件扩展名（多个用 : 分隔）</translation>
    </message>
    <message>
        <source>New Add</source>
        <translation>新添加</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Not added: %1. An extension is &quot;.&quot; followed by letters, digits, &quot;_&quot;, &quot;+&quot; or &quot;-&quot;.</source>
        <translation>未添加：%1。扩展名是“.”后跟字母、数字、“_”、“+”或“-”。</translation>
    </message>
    <message>
        <source>Will Delete</source>
        <translation>将删除</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Nothing was applied: %1</source>
        <translation>没有应用任何关联：%1</translation>
    </message>
    <message>
        <source>add failed !</source>
        <translation>添加失败！</translation>
    </message>
    <message>
        <source>Already Delete</source>
        <translation>已删除</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>删除失败</translation>
    </message>
    <message>
        <source>The list of associations was not stored: %1</source>
        <translation>关联列表未能保存：%1</translation>
    </message>
</context>
<context>
    <name>VlxFileAssociationClass</name>
    <message>
        <source>VlxFileAssociation</source>
        <translation>文件关联</translation>
    </message>
    <message>
        <source>File Extension</source>
        <translation>文件扩展名</translation>
    </message>
    <message>
        <source>Open Using Vlx</source>
        <translation>用 Vlx 打开</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>添加 </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>XdgFileAssociation</name>
    <message>
        <source>The program %1 cannot be started by the desktop</source>
        <translation>桌面无法启动程序 %1</translation>
    </message>
    <message>
        <source>The program path %1 cannot be written into a desktop entry</source>
        <translation>程序路径 %1 无法写入桌面条目</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>No MIME type is known for %1</source>
        <translation>没有已知的 %1 的 MIME 类型</translation>
    </message>
    <message>
        <source>xdg-mime cannot be started: %1</source>
        <translation>无法启动 xdg-mime：%1</translation>
    </message>
    <message>
        <source>xdg-mime did not finish</source>
        <translation>xdg-mime 未能结束</translation>
    </message>
    <message>
        <source>xdg-mime failed for %1: %2</source>
        <translation>xdg-mime 处理 %1 失败：%2</translation>
    </message>
</context>
</TS>
