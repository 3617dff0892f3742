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
</context>
</TS>
